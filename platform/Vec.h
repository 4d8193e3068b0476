/*
 * Plain value types for pairs and triples of numbers, zero by default; the operators return a new
 * value and leave their operands as they were.
 */
#pragma once

#include <cmath>

// World positions are 3-D like the scene's nodes; the game only ever uses x and y.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares the floats exactly, with no tolerance, so results reached by different sums may
    // count as unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

// From (1, 2) to (4, 6) the difference is (-3, -4) and the distance 5.
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

struct Vec2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vec2Int&) const = default;
};
