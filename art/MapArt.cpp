/*
 * Draws the level map's cards, pills, buttons and marks as layered shapes, and registers each
 * under a string key with its size. AddTo hands the painters to the registry; a painter gets an
 * ArtCanvas and takes its measures from it, so the parts scale together. Shapes go down back to
 * front: surface, then highlight or badge, then icon. The painters share no state beyond the
 * palette constants, and the variants of a picture are one painter called with another argument.
 */
#include "art/MapArt.h"

#include "art/ArtParts.h"
#include "art/GameIcons.h"
#include "art/Palette.h"
#include "platform/ArtRegistry.h"

#include <algorithm>

namespace {
void CompleteChapter(ArtCanvas& c) {
    const Vec2 size = c.size * 0.97f;
    const float radius = c.size.y * 0.22f;
    ArtParts::Raised(c, c.center, size, radius, Palette::goldLight, Palette::gold);
    ArtParts::Highlight(c, size, radius);
    // The badge stands where an open chapter shows its count.
    const float d = c.size.y * 0.56f;
    // Half the width less 0.55 of the height sets the badge near the right end: on 4.8 x 1.1 that
    // is 2.4 - 0.605 = 1.795. The badge, 0.616 across, then keeps about 0.225 to the card's right,
    // top and bottom edges alike.
    const Vec2 at = c.Rotate({c.size.x * 0.5f - c.size.y * 0.55f, 0});
    ArtParts::Lift(c.Circle(at, d, Palette::paper));
    ArtParts::Star(c, at, d * 0.7f, Palette::gold, Palette::goldDeep);
}

void LevelRow(ArtCanvas& c, bool locked) {
    const Vec2 size = c.size * 0.96f;
    const float radius = size.y * 0.5f;
    if (locked) {
        DrawCommand& pill = c.RoundRect(c.center, size, radius, Color{1, 1, 1, 0.22f});
        // The floor of 1 keeps the rim from thinning away on a small canvas; it takes over below a
        // height of about 33.
        pill.outline = std::max(1.0f, c.size.y * 0.03f);
        pill.outlineColor = Color{1, 1, 1, 0.3f};
        GameIcons::Paint(c, "icon/lock", c.Rotate({size.x * 0.5f - size.y * 0.55f, 0}),
                         size.y * 0.5f, Color{1, 1, 1, 0.8f});
        return;
    }
    ArtParts::Raised(c, c.center, size, radius, Palette::paper, Palette::paperShade);
}

void PlayButton(ArtCanvas& c, bool passed) {
    const float d = c.Short() * 0.94f;
    if (passed) {
        ArtParts::Raised(c, c.center, {d, d}, d / 2, Palette::goldLight, Palette::goldDeep);
        GameIcons::Paint(c, "icon/repeat", c.center, d * 0.6f, Palette::paper);
    } else {
        ArtParts::Raised(c, c.center, {d, d}, d / 2, Color::Hex(0xFFA050), Palette::accentDeep);
        // The triangle's weight sits left of its box; nudged right it looks centred.
        GameIcons::Paint(c, "icon/play", c.Rotate({d * 0.05f, 0}), d * 0.58f, Palette::paper);
    }
}

// The daily puzzle's card: white with an accent stripe while today is to play, gold once
// done, faint when there is nothing to play.
void DailyCard(ArtCanvas& c, int state) {
    const Vec2 size = c.size * 0.97f;
    const float radius = c.size.y * 0.22f;
    // Only the sign of state counts; AddTo passes -1, 0 and 1.
    if (state < 0) {
        DrawCommand& card = c.RoundRect(c.center, size, radius, Color{1, 1, 1, 0.28f});
        card.outline = std::max(1.0f, c.size.y * 0.025f);
        card.outlineColor = Color{1, 1, 1, 0.35f};
        return;
    }
    if (state > 0) {
        ArtParts::Raised(c, c.center, size, radius, Palette::goldLight, Palette::gold);
        ArtParts::Highlight(c, size, radius);
        return;
    }
    ArtParts::Raised(c, c.center, size, radius, Palette::paper, Palette::paperShade);
    const float h = size.y;
    // The stripe's centre lies 0.16h in from the left edge and its width is 0.12h, so 0.1h of
    // white shows before it. A radius of half the width rounds its ends.
    c.RoundRect(c.Rotate({-size.x * 0.5f + h * 0.16f, 0}), {h * 0.12f, h * 0.56f}, h * 0.06f,
                Palette::accent);
}

// A leaf of a calendar: a white page under an accent band with two rings.
void CalendarLeaf(ArtCanvas& c) {
    const float d = c.Short() * 0.94f;
    ArtParts::Raised(c, c.center, {d, d}, d * 0.2f, Palette::paper, Palette::paperShade);
    // Negative y is up here: the band runs from -0.5d to -0.22d, so its top meets the page's top
    // edge.
    DrawCommand& band =
        c.RoundRect(c.Rotate({0, -d * 0.36f}), {d, d * 0.28f}, d * 0.12f, Palette::accent);
    band.colorBottom = Palette::accentDeep;
    for (const float u : {-0.22f, 0.22f}) {
        // Each ring reaches from -0.52d to -0.42d, so it pokes just over the page yet stays inside
        // the canvas, as d is 0.94 of the short side.
        c.Circle(c.Rotate({u * d, -d * 0.47f}), d * 0.1f, Palette::ink);
    }
}

// A day done: a gold disc with a white check.
void DoneMark(ArtCanvas& c) {
    const float d = c.Short() * 0.94f;
    ArtParts::Raised(c, c.center, {d, d}, d / 2, Palette::goldLight, Palette::goldDeep);
    GameIcons::Paint(c, "icon/check", c.center, d * 0.6f, Palette::paper);
}

void Header(ArtCanvas& c) {
    // Both ends share one colour and differ only in alpha, 0.3 to 0, so the band fades out without
    // changing hue.
    DrawCommand& band = c.RoundRect(c.center, c.size, 0, Color{0.03f, 0.1f, 0.16f, 0.3f});
    band.colorBottom = Color{0.03f, 0.1f, 0.16f, 0.0f};
}
} // namespace

void MapArt::AddTo(ArtRegistry& art) {
    art.Add("map/chapter/complete", {4.8f, 1.1f}, CompleteChapter);
    art.Add("map/level/row", {4.4f, 0.6f}, [](ArtCanvas& c) { LevelRow(c, false); });
    art.Add("map/level/row/locked", {4.4f, 0.6f}, [](ArtCanvas& c) { LevelRow(c, true); });
    art.Add("map/play", {0.5f, 0.5f}, [](ArtCanvas& c) { PlayButton(c, false); });
    art.Add("map/play/passed", {0.5f, 0.5f}, [](ArtCanvas& c) { PlayButton(c, true); });
    art.Add("map/header", {5.4f, 1}, Header);
    art.Add("map/daily", {5.0f, 0.68f}, [](ArtCanvas& c) { DailyCard(c, 0); });
    art.Add("map/daily/done", {5.0f, 0.68f}, [](ArtCanvas& c) { DailyCard(c, 1); });
    art.Add("map/daily/locked", {5.0f, 0.68f}, [](ArtCanvas& c) { DailyCard(c, -1); });
    art.Add("map/daily/check", {0.46f, 0.46f}, DoneMark);
    art.Add("map/daily/calendar", {0.54f, 0.54f}, CalendarLeaf);
}
