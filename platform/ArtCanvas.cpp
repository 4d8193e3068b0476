/*
 * Turns a painter's shapes into commands on the shared draw list, adding the box's rotation and
 * tint where they apply. Polygon, Polyline and Arc take fractions of the short side and convert
 * them through AtSquare, while the other primitives take pixel positions that the painter has
 * already placed. Where a command is returned, the painter can still adjust it.
 */
#include "platform/ArtCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

Vec2 ArtCanvas::Turn(Vec2 offset) const {
    if (rotation == 0) {
        return offset;
    }
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // Screen y runs downwards, so a positive angle turns clockwise on screen: at 90 degrees the
    // offset (1, 0) becomes (0, 1), from right to below.
    return {offset.x * cs - offset.y * sn, offset.x * sn + offset.y * cs};
}

DrawCommand& ArtCanvas::RoundRect(Vec2 at, Vec2 extent, float radius, Color color) {
    DrawCommand& c = list.RoundRect(at, extent, radius, color);
    c.rotation = rotation;
    c.tint = tint;
    return c;
}

DrawCommand& ArtCanvas::Circle(Vec2 at, float diameter, Color color) {
    DrawCommand& c = list.Circle(at, diameter, color);
    c.rotation = rotation;
    c.tint = tint;
    return c;
}

DrawCommand& ArtCanvas::Ring(Vec2 at, float diameter, float stroke, Color color) {
    DrawCommand& c = list.Ring(at, diameter, stroke, color);
    c.rotation = rotation;
    c.tint = tint;
    return c;
}

// Sets no rotation, since the end points arrive already turned, as Polyline and Arc pass them.
// Polygon leaves it out for the same reason.
DrawCommand& ArtCanvas::Line(Vec2 from, Vec2 to, float thickness, Color color) {
    DrawCommand& c = list.Line(from, to, thickness, color);
    c.tint = tint;
    return c;
}

DrawCommand& ArtCanvas::Text(Vec2 at, std::string_view text, float fontPixels, Color color) {
    DrawCommand& c = list.Text(at, text, fontPixels, TextAlign::Center, color);
    c.rotation = rotation;
    c.tint = tint;
    return c;
}

DrawCommand& ArtCanvas::Shadow(Vec2 at, Vec2 extent, float radius, float drop, float blur,
                               float alpha) {
    // The drop goes down the screen whatever the box's rotation: light comes from above.
    DrawCommand& c = list.RoundRect(at + Vec2{0, drop}, extent, radius, Color{0, 0, 0.08f, alpha});
    c.rotation = rotation;
    c.feather = blur;
    // Takes only the alpha of the tint, so the shadow fades with the node but keeps its dark
    // colour.
    c.tint = Color{1, 1, 1, tint.a};
    return c;
}

DrawCommand& ArtCanvas::Polygon(std::initializer_list<Vec2> corners, Color color) {
    std::array<Vec2, 32> pixels{};
    std::size_t n = 0;
    for (const Vec2 p : corners) {
        // Corners after the 32nd are dropped, which keeps the writes inside the fixed array.
        if (n < pixels.size()) {
            pixels[n++] = AtSquare(p.x, p.y);
        }
    }
    DrawCommand& c = list.Polygon(std::span<const Vec2>(pixels.data(), n), color);
    c.tint = tint;
    return c;
}

void ArtCanvas::Polyline(std::initializer_list<Vec2> points, float thickness, Color color) {
    const Vec2* previous = nullptr;
    for (const Vec2& p : points) {
        // The first point only sets the start, so n points give n - 1 strokes, a single point
        // draws nothing, and the outline is not closed.
        if (previous != nullptr) {
            Line(AtSquare(previous->x, previous->y), AtSquare(p.x, p.y), thickness * Short(),
                 color);
        }
        previous = &p;
    }
}

void ArtCanvas::Arc(Vec2 at, float radius, float fromDegrees, float toDegrees, float thickness,
                    Color color) {
    // Short strokes, each well under the thickness long, so the joints stay round.
    const float span = toDegrees - fromDegrees;
    // About one stroke for every 12 degrees, and at least three: a span of 90 gives 7 strokes, a
    // full circle 30. Only the count uses the absolute span, so an arc with `toDegrees` below
    // `fromDegrees` runs clockwise.
    const int segments = std::max(3, static_cast<int>(std::abs(span) / 12.0f));
    auto point = [&](int i) {
        // Each angle is computed from `i` and not from the one before, so rounding errors do not
        // build up along the arc.
        const float degrees =
            fromDegrees + span * static_cast<float>(i) / static_cast<float>(segments);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        return AtSquare(at.x + radius * std::cos(radians), at.y + radius * std::sin(radians));
    };
    Vec2 previous = point(0);
    for (int i = 1; i <= segments; ++i) {
        const Vec2 next = point(i);
        Line(previous, next, thickness * Short(), color);
        previous = next;
    }
}
