/*
 * Draws the shared pieces by adding shapes to the canvas's list, back to front: shadow or rim
 * first, then face, then glint or text. Sizes are fractions of the piece, with floors in pixels so
 * thin lines survive at small sizes. A returned command is finished before the next shape is
 * added.
 */
#include "art/ArtParts.h"

#include "art/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

DrawCommand& ArtParts::Lift(DrawCommand& shape) {
    const float s = std::min(shape.size.x, shape.size.y);
    // Both values follow the shorter side within limits: a 20 px shape gets the least, 0.75 down
    // and 1 of blur, a 50 px one 1.5 and 2.5, a 100 px one the most, 2 and 3.
    shape.shadowDrop = std::clamp(s * 0.03f, 0.75f, 2.0f);
    shape.shadowBlur = std::clamp(s * 0.05f, 1.0f, 3.0f);
    shape.shadowAlpha = 0.22f;
    return shape;
}

DrawCommand& ArtParts::Raised(ArtCanvas& c, Vec2 at, Vec2 size, float radius, Color top,
                              Color bottom) {
    DrawCommand& fill = c.RoundRect(at, size, radius, top);
    fill.colorBottom = bottom;
    return Lift(fill);
}

void ArtParts::Highlight(ArtCanvas& c, Vec2 size, float radius) {
    // On a pill 100 px high the band runs from 43 to 1 px above the middle, leaving 7 px at the
    // top. With a radius of 50 it is 30 px narrower than the pill, which keeps it off the round
    // ends.
    const Vec2 band{size.x - radius * 0.6f, size.y * 0.42f};
    DrawCommand& light = c.RoundRect(c.Rotate({0, -size.y * 0.22f}), band,
                                     std::min(radius, band.y / 2), Color{1, 1, 1, 0.22f});
    light.colorBottom = Color{1, 1, 1, 0.04f};
}

void ArtParts::Coin(ArtCanvas& c, Vec2 at, float diameter) {
    Lift(c.Circle(at, diameter, Palette::goldDeep));
    DrawCommand& face = c.Circle(at, diameter * 0.82f, Palette::goldLight);
    face.colorBottom = Palette::gold;
    c.Ring(at, diameter * 0.58f, std::max(1.0f, diameter * 0.06f),
           Palette::goldDeep.WithAlpha(0.7f));
    // A glint on the upper left, where the light comes from.
    const Vec2 glint = at + c.Turn({-diameter * 0.2f, -diameter * 0.2f});
    c.Circle(glint, diameter * 0.13f, Color{1, 1, 1, 0.75f});
}

void ArtParts::Star(ArtCanvas& c, Vec2 at, float size, Color fill, Color rim) {
    // Corners of a five-pointed star, point up; the rim, then a smaller face on it.
    auto corners = [&](float outer, float inner, Vec2 shift) {
        std::array<Vec2, 10> p{};
        for (int i = 0; i < 10; ++i) {
            const float radius = (i % 2 == 0 ? outer : inner) * size;
            // Corners go round in steps of 36 degrees from straight up, even ones outer and odd
            // ones inner. The sine is negated because y runs downward.
            const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) * 0.2f);
            p[static_cast<std::size_t>(i)] =
                at + shift + c.Turn({radius * std::cos(angle), -radius * std::sin(angle)});
        }
        return p;
    };
    const float drop = std::clamp(size * 0.03f, 0.75f, 2.0f);
    DrawCommand& shadow = c.list.Polygon(corners(0.5f, 0.22f, {0, drop}), Color{0, 0, 0.08f, 0.2f});
    // The shadow takes only the alpha of the canvas's tint, so it fades with the star but is never
    // coloured by it. Polygons put straight on the list get their tint by hand.
    shadow.tint = Color{1, 1, 1, c.tint.a};
    c.list.Polygon(corners(0.5f, 0.22f, {}), rim).tint = c.tint;
    DrawCommand& face = c.list.Polygon(corners(0.4f, 0.175f, {}), fill);
    face.colorBottom = Color{fill.r * 0.93f, fill.g * 0.85f, fill.b * 0.8f, fill.a};
    face.tint = c.tint;
}

void ArtParts::Burst(ArtCanvas& c, Vec2 at, float reach, int rays, Color color) {
    // Half a ray's angle: 12 rays stand 30 degrees apart and each is 13.5 wide, leaving gaps a
    // little wider than the rays.
    const float half = std::numbers::pi_v<float> / static_cast<float>(rays) * 0.45f;
    for (int i = 0; i < rays; ++i) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rays);
        const Vec2 corners[3] = {
            at + c.Turn({reach * 0.12f * std::cos(angle), reach * 0.12f * std::sin(angle)}),
            at + c.Turn({reach * std::cos(angle - half), reach * std::sin(angle - half)}),
            at + c.Turn({reach * std::cos(angle + half), reach * std::sin(angle + half)}),
        };
        DrawCommand& ray = c.list.Polygon(corners, color);
        ray.tint = c.tint;
    }
}

void ArtParts::OutlinedText(ArtCanvas& c, Vec2 at, std::string_view text, float fontPixels,
                            Color fill, Color rim) {
    // The rim is eight copies of the text set r away in a circle, with 0.7 for the diagonals so
    // they reach about as far. At 50 px r is 3.5. The drop lies 1.3 r down, so it shows below the
    // rim, and the fill goes on last.
    const float r = std::max(1.0f, fontPixels * 0.07f);
    c.Text(at + c.Turn({0, r * 1.3f}), text, fontPixels, Color{0, 0, 0.1f, 0.3f});
    static constexpr float ring[8][2] = {{1, 0},  {0.7f, 0.7f},   {0, 1},  {-0.7f, 0.7f},
                                         {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}};
    for (const auto& d : ring) {
        c.Text(at + c.Turn({d[0] * r, d[1] * r}), text, fontPixels, rim);
    }
    c.Text(at, text, fontPixels, fill);
}
