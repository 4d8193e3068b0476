/*
 * Draws the game's icons as vector shapes, with one small paint function per picture taking a
 * canvas and an ink colour. A table pairs names with these functions and both entry points read
 * it: AddTo registers each entry as a picture of its own, while Paint looks one up to draw it
 * inside another picture. Both wrap the target in a square canvas first, so the shapes keep their
 * proportions in a stretched box. Points for Arc, Polyline and Polygon are fractions of that
 * square, centred on (0, 0) with y upwards; Circle, Ring and RoundRect take places and sizes
 * already scaled, through AtSquare and Short().
 */
#include "art/GameIcons.h"

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "platform/ArtRegistry.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Angles count anticlockwise from the right, so 90 degrees is the top of the circle.
Vec2 OnCircle(Vec2 center, float radius, float degrees) {
    return {center.x + radius * std::cos(degrees * kDegrees),
            center.y + radius * std::sin(degrees * kDegrees)};
}

// An arc with an arrow head where it ends, pointing on along the circle.
void ArrowArc(ArtCanvas& c, Vec2 center, float radius, float from, float to, float thickness,
              Color ink) {
    // The sign lets one formula serve both turning senses. The line stops 8 degrees short of `to`
    // so that it does not show past the head's tip: for 110 to 400 it ends at 392 and the head
    // sits at 394.
    const float direction = to > from ? 1.0f : -1.0f;
    c.Arc(center, radius, from, to - direction * 8, thickness, ink);
    const Vec2 end = OnCircle(center, radius, to - direction * 6);
    const Vec2 out{std::cos(to * kDegrees), std::sin(to * kDegrees)};
    // The radius turned by a quarter gives the tangent, flipped for a clockwise arc. The head's
    // base reaches back 0.35 of `head` from `end`, which overlaps the line's last piece and leaves
    // no gap.
    const Vec2 along = Vec2{-out.y, out.x} * direction;
    const float head = thickness * 1.25f;
    c.Polygon({end + along * (head * 1.3f), end + out * head - along * (head * 0.35f),
               end - out * head - along * (head * 0.35f)},
              ink);
}

void Shuffle(ArtCanvas& c, Color ink) {
    // Two arcs of 130 degrees, half a turn apart, leave equal gaps of 50 degrees between each head
    // and the next tail.
    ArrowArc(c, {0, 0}, 0.3f, 200, 330, 0.1f, ink);
    ArrowArc(c, {0, 0}, 0.3f, 20, 150, 0.1f, ink);
}

void Hint(ArtCanvas& c, Color ink) {
    // The rays share the bulb's centre at (0, 0.1) and start at radius 0.35, clear of the glass,
    // whose radius is 0.26.
    for (float angle : {40.0f, 90.0f, 140.0f}) {
        const Vec2 a = OnCircle({0, 0.1f}, 0.35f, angle);
        const Vec2 b = OnCircle({0, 0.1f}, 0.45f, angle);
        c.Polyline({a, b}, 0.055f, Palette::goldDeep);
    }
    c.RoundRect(c.AtSquare(0, -0.17f), {c.Short() * 0.24f, c.Short() * 0.16f}, c.Short() * 0.04f,
                Palette::gold);
    // Drawn after the neck so that the glass covers the neck's upper end. The outline is kept at 1
    // or more, because 0.035 of a 20-pixel icon would be only 0.7.
    DrawCommand& glass = c.Circle(c.AtSquare(0, 0.1f), c.Short() * 0.52f, Palette::goldLight);
    glass.colorBottom = Palette::gold;
    glass.outline = std::max(1.0f, c.Short() * 0.035f);
    glass.outlineColor = Palette::goldDeep;
    c.Arc({0, 0.1f}, 0.16f, 105, 165, 0.05f, Color{1, 1, 1, 0.85f});
    c.RoundRect(c.AtSquare(0, -0.29f), {c.Short() * 0.28f, c.Short() * 0.08f}, c.Short() * 0.04f,
                ink);
    c.RoundRect(c.AtSquare(0, -0.38f), {c.Short() * 0.18f, c.Short() * 0.07f}, c.Short() * 0.035f,
                ink);
}

// The ink goes unused here, but the parameter must stay: the table holds every painter through one
// function type.
void Coins(ArtCanvas& c, Color) {
    ArtParts::Coin(c, c.center, c.Short() * 0.9f);
}

void Settings(ArtCanvas& c, Color ink) {
    const float s = c.Short();
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 puts the teeth at 22.5, 67.5 and so on, which leaves gaps, not teeth,
        // at the top, bottom and sides.
        const float angle = 22.5f + 45.0f * static_cast<float>(i);
        DrawCommand& tooth = c.RoundRect(
            c.AtSquare(OnCircle({0, 0}, 0.3f, angle).x, OnCircle({0, 0}, 0.3f, angle).y),
            {s * 0.17f, s * 0.15f}, s * 0.035f, ink);
        // Each tooth is turned with its place on the circle, on top of the canvas's own rotation,
        // so its 0.17 side follows the radius.
        tooth.rotation = c.rotation - angle;
    }
    c.Ring(c.center, s * 0.52f, s * 0.16f, ink);
}

void Map(ArtCanvas& c, Color ink) {
    // Scaling the ink's own alpha, rather than setting a fixed one, keeps the panels fainter than
    // the lines when the ink is already translucent. Only the two outer panels are filled.
    const Color pale = ink.WithAlpha(ink.a * 0.18f);
    c.Polygon({{-0.38f, 0.26f}, {-0.13f, 0.34f}, {-0.13f, -0.26f}, {-0.38f, -0.34f}}, pale);
    c.Polygon({{0.13f, 0.26f}, {0.38f, 0.34f}, {0.38f, -0.26f}, {0.13f, -0.34f}}, pale);
    const float t = 0.075f;
    c.Polyline({{-0.38f, 0.26f}, {-0.13f, 0.34f}, {0.13f, 0.26f}, {0.38f, 0.34f}}, t, ink);
    c.Polyline({{-0.38f, -0.34f}, {-0.13f, -0.26f}, {0.13f, -0.34f}, {0.38f, -0.26f}}, t, ink);
    c.Polyline({{-0.38f, 0.26f}, {-0.38f, -0.34f}}, t, ink);
    c.Polyline({{-0.13f, 0.34f}, {-0.13f, -0.26f}}, t * 0.7f, ink);
    c.Polyline({{0.13f, 0.26f}, {0.13f, -0.34f}}, t * 0.7f, ink);
    c.Polyline({{0.38f, 0.34f}, {0.38f, -0.26f}}, t, ink);
    // A pin on the middle fold: where the player is.
    c.Polygon({{-0.07f, 0.06f}, {0.07f, 0.06f}, {0, -0.1f}}, Palette::accentDeep);
    c.Circle(c.AtSquare(0, 0.08f), c.Short() * 0.18f, Palette::accent);
    c.Circle(c.AtSquare(0, 0.08f), c.Short() * 0.07f, Palette::paper);
}

void Close(ArtCanvas& c, Color ink) {
    c.Polyline({{-0.27f, 0.27f}, {0.27f, -0.27f}}, 0.13f, ink);
    c.Polyline({{-0.27f, -0.27f}, {0.27f, 0.27f}}, 0.13f, ink);
}

void Check(ArtCanvas& c, Color ink) {
    c.Polyline({{-0.3f, 0.0f}, {-0.08f, -0.22f}, {0.32f, 0.22f}}, 0.14f, ink);
}

void Repeat(ArtCanvas& c, Color ink) {
    ArrowArc(c, {0, 0}, 0.27f, 110, 400, 0.11f, ink);
}

void StarIcon(ArtCanvas& c, Color) {
    ArtParts::Star(c, c.center, c.Short(), Palette::gold, Palette::goldDeep);
}

void Plus(ArtCanvas& c, Color ink) {
    c.Polyline({{-0.28f, 0}, {0.28f, 0}}, 0.15f, ink);
    c.Polyline({{0, -0.28f}, {0, 0.28f}}, 0.15f, ink);
}

void Back(ArtCanvas& c, Color ink) {
    c.Polyline({{0.3f, 0}, {-0.24f, 0}}, 0.12f, ink);
    c.Polyline({{-0.02f, 0.24f}, {-0.27f, 0}, {-0.02f, -0.24f}}, 0.12f, ink);
}

void Play(ArtCanvas& c, Color ink) {
    c.Polygon({{-0.2f, 0.3f}, {0.32f, 0}, {-0.2f, -0.3f}}, ink);
}

void Video(ArtCanvas& c, Color ink) {
    const float s = c.Short();
    c.RoundRect(c.center, {s * 0.8f, s * 0.58f}, s * 0.12f, ink);
    c.Polygon({{-0.1f, 0.15f}, {0.17f, 0}, {-0.1f, -0.15f}}, Palette::paper);
}

void Lock(ArtCanvas& c, Color ink) {
    const float s = c.Short();
    c.Ring(c.AtSquare(0, 0.14f), s * 0.42f, s * 0.1f, ink);
    // The body reaches up to 0.09 and hides the lower part of the ring, so only the shackle's arch
    // shows above it.
    c.RoundRect(c.AtSquare(0, -0.13f), {s * 0.6f, s * 0.44f}, s * 0.1f, ink);
}

void Speaker(ArtCanvas& c, Color ink) {
    c.Polygon({{-0.36f, 0.12f},
               {-0.2f, 0.12f},
               {-0.02f, 0.3f},
               {-0.02f, -0.3f},
               {-0.2f, -0.12f},
               {-0.36f, -0.12f}},
              ink);
}

void Sound(ArtCanvas& c, Color ink) {
    Speaker(c, ink);
    c.Arc({0.0f, 0}, 0.16f, -50, 50, 0.07f, ink);
    c.Arc({0.0f, 0}, 0.31f, -50, 50, 0.07f, ink);
}

void SoundOff(ArtCanvas& c, Color ink) {
    Speaker(c, ink);
    c.Polyline({{0.1f, 0.13f}, {0.36f, -0.13f}}, 0.08f, ink);
    c.Polyline({{0.1f, -0.13f}, {0.36f, 0.13f}}, 0.08f, ink);
}

void Music(ArtCanvas& c, Color ink) {
    const float s = c.Short();
    c.Circle(c.AtSquare(-0.2f, -0.24f), s * 0.22f, ink);
    c.Circle(c.AtSquare(0.2f, -0.16f), s * 0.22f, ink);
    c.Polyline({{-0.1f, -0.22f}, {-0.1f, 0.26f}}, 0.07f, ink);
    c.Polyline({{0.3f, -0.14f}, {0.3f, 0.34f}}, 0.07f, ink);
    // The beam runs from -0.135 to 0.335, the outer edges of the two stems: each is 0.07 thick
    // around x = -0.1 and x = 0.3.
    c.Polygon({{-0.135f, 0.3f}, {0.335f, 0.38f}, {0.335f, 0.24f}, {-0.135f, 0.16f}}, ink);
}

void MusicOff(ArtCanvas& c, Color ink) {
    // The notes are faded so that the stroke across them, in full ink, stands out.
    Music(c, ink.WithAlpha(ink.a * 0.55f));
    c.Polyline({{-0.36f, 0.36f}, {0.36f, -0.36f}}, 0.08f, ink);
}

void Language(ArtCanvas& c, Color ink) {
    const float s = c.Short();
    c.Ring(c.center, s * 0.66f, s * 0.07f, ink);
    c.Polyline({{-0.32f, 0}, {0.32f, 0}}, 0.055f, ink);
    c.Polyline({{0, 0.32f}, {0, -0.32f}}, 0.055f, ink);
    // The meridians are arcs of larger circles centred off the globe: this one bulges left to 0.27
    // - 0.42 = -0.15, and the next mirrors it.
    c.Arc({0.27f, 0}, 0.42f, 140, 220, 0.055f, ink);
    c.Arc({-0.27f, 0}, 0.42f, -40, 40, 0.055f, ink);
}

// The record: three bars rising on a baseline, the last in the accent.
void Stats(ArtCanvas& c, Color ink) {
    const float s = c.Short();
    const float bar = s * 0.2f;
    const float heights[] = {0.32f, 0.5f, 0.7f};
    for (int k = 0; k < 3; ++k) {
        const float h = heights[k];
        const float x = -0.26f + 0.26f * static_cast<float>(k);
        // Centring each bar at half its height above -0.3 stands them all on one level: the
        // tallest has its centre at 0.05 and its top at 0.4.
        c.RoundRect(c.AtSquare(x, -0.3f + h / 2), {bar, s * h}, bar * 0.3f,
                    k == 2 ? Palette::accent : ink);
    }
    c.Polyline({{-0.42f, -0.36f}, {0.42f, -0.36f}}, 0.07f, ink);
}

struct Icon {
    const char* name;
    void (*paint)(ArtCanvas&, Color);
};

// "icon/close" and "icon/cross" share a painter. Paint compares names from the top and stops at
// the first match, so a repeated name would never be reached there.
constexpr Icon kIcons[] = {
    {"icon/shuffle", Shuffle},
    {"icon/hint", Hint},
    {"icon/coins", Coins},
    {"icon/settings", Settings},
    {"icon/map", Map},
    {"icon/close", Close},
    {"icon/check", Check},
    {"icon/cross", Close},
    {"icon/repeat", Repeat},
    {"icon/star", StarIcon},
    {"icon/plus", Plus},
    {"icon/back", Back},
    {"icon/play", Play},
    {"icon/video", Video},
    {"icon/lock", Lock},
    {"icon/sound", Sound},
    {"icon/sound/off", SoundOff},
    {"icon/music", Music},
    {"icon/music/off", MusicOff},
    {"icon/language", Language},
    {"icon/stats", Stats},
};
} // namespace

void GameIcons::AddTo(ArtRegistry& art) {
    for (const Icon& icon : kIcons) {
        // The capture copies the function pointer, so the stored painter does not depend on the
        // loop's variable.
        art.Add(icon.name, {0.6f, 0.6f}, [paint = icon.paint](ArtCanvas& c) {
            ArtCanvas square(c.list, c.center, {c.Short(), c.Short()}, c.rotation, c.tint);
            paint(square, Palette::ink);
        });
    }
}

// A name missing from the table draws nothing. The host picture's rotation and tint carry over to
// the icon.
void GameIcons::Paint(ArtCanvas& c, std::string_view name, Vec2 at, float size, Color ink) {
    for (const Icon& icon : kIcons) {
        if (name == icon.name) {
            ArtCanvas square(c.list, at, {size, size}, c.rotation, c.tint);
            icon.paint(square, ink);
            return;
        }
    }
}
