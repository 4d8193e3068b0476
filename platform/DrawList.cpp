/*
 * Builds the frame's commands: each primitive goes through Add, which appends a command stamped
 * with the current clip, and then fills in the fields its kind uses. The returned reference lets
 * the caller adjust the command further, but only until the next one is added, as the vector may
 * then move its storage. Intersect combines clips for callers that nest them.
 */
#include "platform/DrawList.h"

#include <algorithm>

DrawCommand& DrawList::Add(DrawKind kind) {
    DrawCommand& command = commands.emplace_back();
    command.kind = kind;
    // Stored by value, so a later SetClip leaves commands already added alone.
    command.clip = currentClip;
    return command;
}

DrawCommand& DrawList::RoundRect(Vec2 center, Vec2 size, float radius, Color color) {
    DrawCommand& c = Add(DrawKind::RoundRect);
    c.center = center;
    c.size = size;
    // Half the shorter side is the limit: 40 by 20 with radius 15 gets 10. Sizes must not be
    // negative, as clamp needs ordered bounds.
    c.radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) / 2);
    c.color = c.colorBottom = color;
    return c;
}

DrawCommand& DrawList::Circle(Vec2 center, float diameter, Color color) {
    DrawCommand& c = Add(DrawKind::Circle);
    c.center = center;
    c.size = {diameter, diameter};
    c.radius = diameter / 2;
    c.color = c.colorBottom = color;
    return c;
}

DrawCommand& DrawList::Ring(Vec2 center, float diameter, float stroke, Color color) {
    DrawCommand& c = Add(DrawKind::Ring);
    c.center = center;
    c.size = {diameter, diameter};
    c.radius = diameter / 2;
    // A stroke wider than the radius would reach past the centre.
    c.outline = std::min(stroke, diameter / 2);
    c.color = c.colorBottom = c.outlineColor = color;
    return c;
}

DrawCommand& DrawList::Line(Vec2 from, Vec2 to, float thickness, Color color) {
    DrawCommand& c = Add(DrawKind::Line);
    c.from = from;
    c.to = to;
    c.center = (from + to) * 0.5f;
    c.size = {Distance(from, to), thickness};
    c.color = c.colorBottom = color;
    return c;
}

DrawCommand& DrawList::Polygon(std::span<const Vec2> corners, Color color) {
    DrawCommand& c = Add(DrawKind::Polygon);
    // An index, not a pointer, because `points` may reallocate as it grows. For the same reason
    // `corners` must not view this list's own points.
    c.firstPoint = static_cast<std::uint32_t>(points.size());
    c.pointCount = static_cast<std::uint32_t>(corners.size());
    // Starting from the first corner keeps the origin out of the box; no corners give an empty box
    // at zero.
    Vec2 low = corners.empty() ? Vec2{} : corners[0];
    Vec2 high = low;
    for (const Vec2 p : corners) {
        points.push_back(p);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    c.center = (low + high) * 0.5f;
    c.size = high - low;
    c.color = c.colorBottom = color;
    return c;
}

DrawCommand& DrawList::Text(Vec2 anchor, std::string_view text, float fontPixels, TextAlign align,
                            Color color) {
    DrawCommand& c = Add(DrawKind::Text);
    c.center = anchor;
    c.text = text;
    c.fontPixels = fontPixels;
    c.align = align;
    c.color = c.colorBottom = color;
    return c;
}

DrawCommand& DrawList::Image(Vec2 center, Vec2 size, std::string_view image) {
    DrawCommand& c = Add(DrawKind::Image);
    c.center = center;
    c.size = size;
    c.image = image;
    return c;
}

DrawCommand& DrawList::Particle(Vec2 center, float size, float rotation, Color color) {
    DrawCommand& c = Add(DrawKind::Particle);
    c.center = center;
    c.size = {size, size};
    c.rotation = rotation;
    c.color = c.colorBottom = color;
    return c;
}

ClipRect Intersect(ClipRect a, ClipRect b) {
    if (!a.on) {
        return b;
    }
    if (!b.on) {
        return a;
    }
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that miss each other keep `on` set with no area: spans 0..10 and 20..30 give
    // width 0, not -10, and hide everything instead of lifting the clip.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0), true};
}
