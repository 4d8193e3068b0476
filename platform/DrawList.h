#pragma once

#include "platform/Color.h"
#include "platform/Node.h"
#include "platform/Vec.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A clip rectangle in pixels; an empty one (w or h <= 0 with `on` set) hides everything.
struct ClipRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool on = false;
    constexpr bool operator==(const ClipRect&) const = default;
};

enum class DrawKind { RoundRect, Circle, Ring, Line, Polygon, Text, Image, Particle };

// One drawing primitive in pixel coordinates (origin top left, y down, angles clockwise in
// degrees). Colours are the art's own; `tint` is the node's colour multiplied on top, kept
// apart so a backend can reuse a shape it rasterised once while the tint fades.
struct DrawCommand {
    DrawKind kind = DrawKind::RoundRect;
    Vec2 center{}; // every kind but Line
    Vec2 size{};   // full width and height; a Circle or Ring uses size.x as its diameter
    float rotation = 0;
    float radius = 0;  // corner radius of a RoundRect
    float outline = 0; // outline width of a RoundRect or Circle, the stroke of a Ring
    float feather = 1; // width of the soft edge; more than 1 makes a blurred (shadow) shape
    // A soft drop shadow under a RoundRect, Circle or Polygon, drawn with it in one go.
    float shadowDrop = 0, shadowBlur = 0, shadowAlpha = 0;
    Color color = Color::White();
    Color colorBottom = Color::White(); // the fill runs from `color` at the top to this
    Color outlineColor = Color::White();
    Color tint = Color::White();
    Vec2 from{}, to{}; // a Line's end points; `size.y` is its thickness, with round caps
    // A Polygon's corners (absolute pixels) in the list's point store; `center` and `size`
    // are their bounding box. Any simple outline, filled by the non-zero rule.
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
    // Text: the characters (they must outlive the frame's drawing: the scene's own strings or
    // literals), the font size in pixels (the em; capitals stand about 0.73 of it), the
    // alignment about `center`, whose y is the middle of the capitals.
    std::string_view text;
    float fontPixels = 0;
    TextAlign align = TextAlign::Center;
    std::string_view image; // Image: a picture the backend was given under this name
    ClipRect clip;

    bool Gradient() const { return !(color == colorBottom); }
    // Field by field, texts and picture names by their characters.
    bool operator==(const DrawCommand&) const = default;
};

// The frame's primitives in drawing order. Cleared each frame; its storage stays, so a
// steady frame allocates nothing.
class DrawList {
public:
    DrawList() {
        commands.reserve(1024);
        points.reserve(4096);
    }

    void Clear() {
        commands.clear();
        points.clear();
    }
    const std::vector<DrawCommand>& Commands() const { return commands; }
    std::size_t Size() const { return commands.size(); }
    const DrawCommand& operator[](std::size_t i) const { return commands[i]; }

    // Every primitive added from now on is clipped to `clip` (and to the clip before it).
    void SetClip(ClipRect clip) { currentClip = clip; }
    ClipRect Clip() const { return currentClip; }

    DrawCommand& Add(DrawKind kind);
    DrawCommand& RoundRect(Vec2 center, Vec2 size, float radius, Color color);
    DrawCommand& Circle(Vec2 center, float diameter, Color color);
    DrawCommand& Ring(Vec2 center, float diameter, float stroke, Color color);
    DrawCommand& Line(Vec2 from, Vec2 to, float thickness, Color color);
    // Corners in pixels, in order around the outline.
    DrawCommand& Polygon(std::span<const Vec2> corners, Color color);
    std::span<const Vec2> PointsOf(const DrawCommand& polygon) const {
        return {points.data() + polygon.firstPoint, polygon.pointCount};
    }
    // Every polygon's corners, in the order they were added.
    std::span<const Vec2> Points() const { return points; }
    DrawCommand& Text(Vec2 anchor, std::string_view text, float fontPixels, TextAlign align,
                      Color color);
    DrawCommand& Image(Vec2 center, Vec2 size, std::string_view image);
    DrawCommand& Particle(Vec2 center, float size, float rotation, Color color);

private:
    std::vector<DrawCommand> commands;
    std::vector<Vec2> points;
    ClipRect currentClip;
};

// The two rectangles' overlap; either one off leaves the other.
ClipRect Intersect(ClipRect a, ClipRect b);
