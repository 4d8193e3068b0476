#pragma once

#include "platform/DrawList.h"

#include <initializer_list>

// What a painter of the art draws into: the sprite's box on screen. Painters place their
// parts in units of the box so the art is sharp at any size; rotation and the node's tint
// are applied here, once.
class ArtCanvas {
public:
    ArtCanvas(DrawList& list, Vec2 center, Vec2 size, float rotation, Color tint)
        : list(list), center(center), size(size), rotation(rotation), tint(tint) {}

    DrawList& list;
    const Vec2 center; // pixels
    const Vec2 size;   // pixels, after the node's scale
    const float rotation;
    const Color tint;

    float Short() const { return size.x < size.y ? size.x : size.y; }
    // The point (u, v) in fractions of the box's width and height from its centre, v up.
    Vec2 At(float u, float v) const { return Rotate({u * size.x, -v * size.y}); }
    // The point (u, v) in fractions of the short side, for art that keeps its aspect.
    Vec2 AtSquare(float u, float v) const { return Rotate({u * Short(), -v * Short()}); }
    // A pixel offset turned with the box, and the point that offset from the centre.
    Vec2 Turn(Vec2 offset) const;
    Vec2 Rotate(Vec2 offset) const { return center + Turn(offset); }

    // The primitives, with the box's rotation and tint.
    DrawCommand& RoundRect(Vec2 at, Vec2 extent, float radius, Color color);
    DrawCommand& Circle(Vec2 at, float diameter, Color color);
    DrawCommand& Ring(Vec2 at, float diameter, float stroke, Color color);
    DrawCommand& Line(Vec2 from, Vec2 to, float thickness, Color color);
    DrawCommand& Text(Vec2 at, std::string_view text, float fontPixels, Color color);
    // Shapes laid out in fractions of the short side about the centre (as AtSquare), v up:
    // a filled outline, round-capped strokes through points, and an arc of a circle centred
    // on `at` from `fromDegrees` to `toDegrees` (anticlockwise, 0 pointing right).
    DrawCommand& Polygon(std::initializer_list<Vec2> corners, Color color);
    void Polyline(std::initializer_list<Vec2> points, float thickness, Color color);
    void Arc(Vec2 at, float radius, float fromDegrees, float toDegrees, float thickness,
             Color color);
    // A soft shadow of a rounded shape: dark, blurred over `blur` pixels, `drop` below it.
    DrawCommand& Shadow(Vec2 at, Vec2 extent, float radius, float drop, float blur, float alpha);
};
