/*
 * Draws the guide's illustrations, its page dots and the loading spinner, and registers them by
 * key and size. The four guide painters start with the same backdrop and build their scene on it
 * from shared helpers for tiles, word pills and wheel positions. Order matters, since later shapes
 * cover earlier ones. Two kinds of coordinates mix here: for At and the polylines positive y is
 * up, while offsets given to Turn have positive y down.
 */
#include "art/UiArt.h"

#include "art/ArtParts.h"
#include "art/GameIcons.h"
#include "art/Palette.h"
#include "platform/ArtRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A small board backdrop, so every page reads as a view of the game.
void Page(ArtCanvas& c) {
    DrawCommand& card = c.RoundRect(c.center, c.size, c.Short() * 0.08f, Palette::teal);
    card.colorBottom = Palette::indigo;
}

// The draw list keeps text by reference, so letters are string literals.
void Tile(ArtCanvas& c, Vec2 at, float d, const char* letter, bool selected) {
    // The gradient's lower colour is set through the returned command before the text is drawn, so
    // the reference is not held across another draw call.
    DrawCommand& face =
        ArtParts::Lift(c.Circle(at, d, selected ? Palette::accent : Palette::paper));
    face.colorBottom = selected ? Palette::accentDeep : Palette::paperShade;
    c.Text(at, letter, d * 0.58f, selected ? Palette::paper : Palette::ink);
}

// The word is drawn in paper white, so the fill must be dark enough to carry it. Like a tile's
// letter it is kept by reference: pass a literal.
void Pill(ArtCanvas& c, Vec2 at, Vec2 size, Color top, Color bottom, const char* word) {
    ArtParts::Raised(c, at, size, size.y * 0.5f, top, bottom);
    c.Text(at, word, size.y * 0.6f, Palette::paper);
}

// Tile centres on a wheel of `count` letters, the first at the top.
Vec2 OnWheel(const ArtCanvas& c, Vec2 centre, float radius, int k, int count) {
    // Angles start at a quarter turn and grow anticlockwise; the minus on the sine below turns
    // them into y-down offsets. With count 4, k = 0 is the top, 1 the left, 2 the bottom and 3 the
    // right.
    const float angle = std::numbers::pi_v<float> *
                        (0.5f + 2.0f * static_cast<float>(k) / static_cast<float>(count));
    return centre + c.Turn({radius * std::cos(angle), -radius * std::sin(angle)});
}

void DragToSpell(ArtCanvas& c) {
    Page(c);
    const float h = c.size.y;
    const Vec2 centre = c.At(0, -0.12f);
    ArtParts::Lift(c.Circle(centre, h * 0.62f, Color{1, 1, 1, 0.85f}));
    const char* const letters[3] = {"C", "A", "T"};
    Vec2 at[3];
    for (int k = 0; k < 3; ++k) {
        // OnWheel counts anticlockwise, so the index is reversed to make the word read clockwise:
        // C stays at 0 (top), A takes 2 (lower right) and T takes 1 (lower left).
        at[k] = OnWheel(c, centre, h * 0.19f, k == 0 ? 0 : 3 - k, 3);
    }
    // The links go down before the tiles, which then hide the line ends under the letters.
    c.Line(at[0], at[1], h * 0.035f, Palette::accent);
    c.Line(at[1], at[2], h * 0.035f, Palette::accent);
    for (int k = 0; k < 3; ++k) {
        Tile(c, at[k], h * 0.17f, letters[k], true);
    }
    // The finger resting on the last letter.
    c.Ring(at[2], h * 0.26f, std::max(1.5f, h * 0.018f), Color{1, 1, 1, 0.9f});
    c.Circle(at[2] + c.Turn({h * 0.09f, h * 0.1f}), h * 0.1f, Color{1, 1, 1, 0.55f});
    Pill(c, c.At(0, 0.36f), {c.size.x * 0.36f, h * 0.16f}, Color::Hex(0xFFA050),
         Palette::accentDeep, "CAT");
}

void BonusCoins(ArtCanvas& c) {
    Page(c);
    const float h = c.size.y;
    const Vec2 word = c.At(0, 0.25f);
    const Vec2 size{c.size.x * 0.42f, h * 0.18f};
    Pill(c, word, size, Color::Hex(0xFFD05A), Color::Hex(0xF0A21E), "ACT");
    // Half the width across and 0.45 of the height up puts the star on the pill's upper right
    // corner.
    const Vec2 badge = word + c.Turn({size.x * 0.5f, -size.y * 0.45f});
    ArtParts::Lift(c.Circle(badge, h * 0.13f, Palette::paper));
    GameIcons::Paint(c, "icon/star", badge, h * 0.09f, Palette::goldDeep);
    // The coins it earns drop into the counter.
    c.Polyline({{0, 0.02f}, {0, -0.14f}}, 0.03f, Color{1, 1, 1, 0.8f});
    c.Polyline({{-0.05f, -0.09f}, {0, -0.15f}, {0.05f, -0.09f}}, 0.03f, Color{1, 1, 1, 0.8f});
    const Vec2 counter = c.At(0, -0.3f);
    c.RoundRect(counter, {c.size.x * 0.46f, h * 0.17f}, h * 0.085f,
                Color{0.07f, 0.09f, 0.2f, 0.45f});
    ArtParts::Coin(c, counter + c.Turn({-c.size.x * 0.15f, 0}), h * 0.14f);
    c.Text(counter + c.Turn({h * 0.05f, 0}), "+", h * 0.14f, Palette::goldLight);
}

void HintCosts(ArtCanvas& c) {
    Page(c);
    const float h = c.size.y;
    const float cell = h * 0.17f;
    for (int k = 0; k < 4; ++k) {
        // Subtracting 1.5 centres the four cells: their offsets are -1.65, -0.55, 0.55 and 1.65
        // cells. The factor 1.1 leaves a gap of a tenth of a cell.
        const Vec2 at = c.At(0, 0.22f) + c.Turn({(static_cast<float>(k) - 1.5f) * cell * 1.1f, 0});
        if (k == 0) {
            ArtParts::Raised(c, at, {cell, cell}, cell * 0.24f, Palette::paper,
                             Palette::paperShade);
            c.Text(at, "W", cell * 0.6f, Palette::ink);
        } else {
            DrawCommand& empty = c.RoundRect(at, {cell, cell}, cell * 0.24f, Color{1, 1, 1, 0.26f});
            empty.outline = std::max(1.0f, cell * 0.05f);
            empty.outlineColor = Color{1, 1, 1, 0.42f};
        }
    }
    // The bulb, for the price in coins.
    const Vec2 bulb = c.At(-0.18f, -0.25f);
    ArtParts::Raised(c, bulb, {h * 0.24f, h * 0.24f}, h * 0.12f, Palette::paper,
                     Palette::paperShade);
    GameIcons::Paint(c, "icon/hint", bulb, h * 0.16f, Palette::ink);
    c.Text(c.At(0.02f, -0.25f), "=", h * 0.14f, Palette::paper);
    const Vec2 price = c.At(0.24f, -0.25f);
    ArtParts::Coin(c, price + c.Turn({-h * 0.12f, 0}), h * 0.13f);
    c.Text(price + c.Turn({h * 0.07f, 0}), "100", h * 0.12f, Palette::goldLight);
}

void Shuffle(ArtCanvas& c) {
    Page(c);
    const float h = c.size.y;
    const Vec2 centre = c.At(0, 0);
    ArtParts::Lift(c.Circle(centre, h * 0.7f, Color{1, 1, 1, 0.85f}));
    const char* const letters[4] = {"S", "T", "O", "P"};
    for (int k = 0; k < 4; ++k) {
        // Tiles reach inward to 0.23h - 0.085h = 0.145h from the centre, which leaves room for the
        // shuffle button's radius of 0.1h.
        Tile(c, OnWheel(c, centre, h * 0.23f, k, 4), h * 0.17f, letters[k], false);
    }
    // Arcs round the wheel show the letters changing places.
    c.Arc({0, 0}, 0.43f, 20, 70, 0.03f, Color{1, 1, 1, 0.8f});
    // The same span as the first arc half a turn on, so the pair stays symmetrical.
    c.Arc({0, 0}, 0.43f, 200, 250, 0.03f, Color{1, 1, 1, 0.8f});
    ArtParts::Raised(c, centre, {h * 0.2f, h * 0.2f}, h * 0.1f, Palette::paper,
                     Palette::paperShade);
    GameIcons::Paint(c, "icon/shuffle", centre, h * 0.13f, Palette::ink);
}

void Dot(ArtCanvas& c, bool current) {
    const float d = c.Short();
    if (current) {
        c.Circle(c.center, d, Palette::paper);
        // The smaller disc on top leaves a white rim of 15% of the diameter all round.
        c.Circle(c.center, d * 0.7f, Palette::accent);
    } else {
        c.Circle(c.center, d * 0.9f, Palette::locked);
    }
}

void Spinner(ArtCanvas& c) {
    const float d = c.Short();
    for (int k = 0; k < 8; ++k) {
        // Dots grow and brighten clockwise, so the turn reads as a chase.
        const float angle =
            std::numbers::pi_v<float> * (0.5f - 2.0f * static_cast<float>(k) / 8.0f);
        const Vec2 at =
            c.center + c.Turn({d * 0.36f * std::cos(angle), -d * 0.36f * std::sin(angle)});
        // Dividing by 7, not 8, lets the last dot reach t = 1: diameters run from 0.1d to 0.18d
        // and alpha from 0.25 to 1. The largest dot ends at 0.36d + 0.09d = 0.45d, within the
        // canvas.
        const float t = static_cast<float>(k) / 7.0f;
        c.Circle(at, d * (0.1f + 0.08f * t), Color{1, 1, 1, 0.25f + 0.75f * t});
    }
}
} // namespace

void UiArt::AddTo(ArtRegistry& art) {
    art.Add("guide/drag-to-spell", {3.8f, 3}, DragToSpell);
    art.Add("guide/bonus-coins", {3.8f, 3}, BonusCoins);
    art.Add("guide/hint-costs", {3.6f, 3}, HintCosts);
    art.Add("guide/shuffle", {3.6f, 3}, Shuffle);
    art.Add("guide/dot", {0.16f, 0.16f}, [](ArtCanvas& c) { Dot(c, false); });
    art.Add("guide/dot/current", {0.26f, 0.26f}, [](ArtCanvas& c) { Dot(c, true); });
    art.Add("icon/spinner", {0.9f, 0.9f}, Spinner);
}
