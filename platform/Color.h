/*
 * A colour value whose product works channel by channel, alpha included, so nested fades multiply:
 * 0.5 under 0.5 gives 0.25. Nothing is clamped to the range.
 */
#pragma once

#include <cstdint>

// Linear RGBA in 0..1, multiplied down the scene like a node's scale.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    // White rather than black, so blending towards White changes alpha alone.
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // 0xRRGGBB, opaque.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        // 0xFF8000 gives 1, about 0.502 and 0; bits above the low 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
};
