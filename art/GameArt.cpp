/*
 * Registers the game's pictures by name, each with a size and a painter. AddTo only fills the
 * registry; a painter runs when it is handed a canvas, and draws in proportion to that canvas, so
 * one painter serves different pixel sizes. Painters share the lighting in ArtParts and the icons
 * in GameIcons, and those with variants take a look, level or state that AddTo binds into the
 * lambda by value. Shapes are added back to front, so the order of calls inside a painter is what
 * covers what.
 */
#include "art/GameArt.h"

#include "art/ArtParts.h"
#include "art/GameIcons.h"
#include "art/MapArt.h"
#include "art/Palette.h"
#include "art/UiArt.h"
#include "platform/ArtRegistry.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {
void Background(ArtCanvas& c) {
    DrawCommand& fill = c.RoundRect(c.center, c.size, 0, Palette::teal);
    // The gradient ends in indigo, the colour WebApp clears the canvas to.
    fill.colorBottom = Palette::indigo;
}

void Dim(ArtCanvas& c) {
    c.RoundRect(c.center, c.size, 0, Color{0.02f, 0.03f, 0.08f, 0.55f});
}

void PopupPanel(ArtCanvas& c) {
    // Corners come to 9% of the shorter side: 27 px on a panel whose short side is 300.
    const float radius = std::min(c.Short() * 0.09f, c.Short() * 0.25f);
    ArtParts::Raised(c, c.center, c.size, radius, Palette::paper, Color::Hex(0xF3F5FA));
}

void PopupHeader(ArtCanvas& c) {
    ArtParts::Raised(c, c.center, c.size, c.size.y * 0.5f, Color::Hex(0xFFA04E),
                     Palette::accentDeep);
    // The highlight takes the same size and radius as the body, so its inset matches the round
    // ends.
    ArtParts::Highlight(c, c.size, c.size.y * 0.5f);
}

void Tip(ArtCanvas& c) {
    c.RoundRect(c.center, c.size, c.size.y * 0.5f, Color{0.09f, 0.11f, 0.2f, 0.78f});
}

void Banner(ArtCanvas& c) {
    DrawCommand& strip = c.RoundRect(c.center, c.size, c.Short() * 0.12f, Color::Hex(0x1C2140));
    strip.outline = std::max(1.0f, c.Short() * 0.03f);
    strip.outlineColor = Color{1, 1, 1, 0.2f};
}

void WheelDisc(ArtCanvas& c) {
    // The disc stops 1% short of the canvas on each side. The faint inner ring is at least 1 px
    // thick, as 0.6% of a small wheel would be thinner than a pixel.
    const float d = c.Short() * 0.98f;
    ArtParts::Lift(c.Circle(c.center, d, Color{1, 1, 1, 0.85f}));
    c.Ring(c.center, d * 0.9f, std::max(1.0f, d * 0.006f), Color{0.15f, 0.2f, 0.35f, 0.07f});
}

void Tile(ArtCanvas& c, Color top, Color bottom) {
    const float d = c.Short() * 0.94f;
    DrawCommand& face = ArtParts::Lift(c.Circle(c.center, d, top));
    face.colorBottom = bottom;
}

void TileSquare(ArtCanvas& c) {
    const Vec2 size = c.size * 0.94f;
    const float radius = std::min(size.x, size.y) * 0.24f;
    ArtParts::Raised(c, c.center, size, radius, Palette::paper, Palette::paperShade);
}

void Cell(ArtCanvas& c, bool coin) {
    const Vec2 size = c.size * 0.94f;
    const float radius = std::min(size.x, size.y) * 0.24f;
    // A cell is see-through and has no shadow, unlike the solid, raised tiles, so it reads as an
    // empty place with the backdrop showing in it. The coin, when asked for, is painted over it,
    // toward one corner.
    DrawCommand& cell = c.RoundRect(c.center, size, radius, Color{1, 1, 1, 0.26f});
    cell.colorBottom = Color{1, 1, 1, 0.18f};
    cell.outline = std::max(1.0f, c.Short() * 0.03f);
    cell.outlineColor = Color{1, 1, 1, 0.42f};
    if (coin) {
        ArtParts::Coin(c, c.AtSquare(0.28f, 0.28f), c.Short() * 0.36f);
    }
}

void LinkLine(ArtCanvas& c) {
    // The line runs the canvas's full width and is as thick as the canvas is high, so whoever
    // sizes the picture sets its length and thickness.
    c.Line(c.At(-0.5f, 0), c.At(0.5f, 0), c.size.y, Palette::accent);
}

void PreviewPanel(ArtCanvas& c, int look) {
    struct Look {
        Color top, bottom;
    };
    static constexpr Look looks[] = {
        {Color::Hex(0xF2646A), Color::Hex(0xD93A42)}, // wrong
        {Color::Hex(0x4FD68C), Color::Hex(0x22A862)}, // correct
        {Color::Hex(0x6FA4FF), Color::Hex(0x3B78E6)}, // found before
        {Color::Hex(0xFFD05A), Color::Hex(0xF0A21E)}, // bonus
        {Color::Hex(0xFFA050), Color::Hex(0xF2742C)}, // forming
    };
    // look must be 0 to 4, in the order of the table above; the same number ends the picture's
    // name in AddTo and picks the badge's icon below, so a new look has to be added in step.
    const Look& l = looks[look];
    const float radius = c.size.y * 0.5f;
    ArtParts::Raised(c, c.center, c.size, radius, l.top, l.bottom);
    ArtParts::Highlight(c, c.size, radius);
    // The forming look has no verdict yet and no entry in icons, which holds four, so it has to
    // leave before the lookup.
    if (look == 4) {
        return;
    }
    // The verdict's badge sits on the top right corner, clear of the letters.
    const float d = c.size.y * 0.62f;
    // The badge hangs over the panel's edge: on a 168 by 62 px panel it is about 38 px across and
    // reaches some 14 px above the top and 6 px past the right side.
    const Vec2 at = c.Rotate({c.size.x * 0.5f - d * 0.35f, -c.size.y * 0.42f});
    ArtParts::Lift(c.Circle(at, d, Palette::paper));
    static constexpr const char* icons[] = {"icon/cross", "icon/check", "icon/repeat", "icon/star"};
    // The icon takes the panel's lower colour, so the badge matches its verdict without a colour
    // table of its own.
    GameIcons::Paint(c, icons[look], at, d * 0.62f, l.bottom);
}

// The advance of a line of capitals in ems of the bold face, near enough to size a word to
// its box: wide letters wider, I and ! narrow.
float CapitalsEm(std::string_view text) {
    // Adds up one width per character, with no kerning: "WOW!" comes to 1.1 + 0.85 + 1.1 + 0.44 =
    // 3.49 em. An empty text gives 0.
    float em = 0;
    for (const char ch : text) {
        switch (ch) {
        case 'I':
        case 'J':
            em += 0.38f;
            break;
        case '!':
            em += 0.44f;
            break;
        case 'M':
            em += 1.0f;
            break;
        case 'W':
            em += 1.1f;
            break;
        case 'O':
        case 'Q':
        case 'D':
        case 'G':
        case 'H':
        case 'N':
        case 'U':
            em += 0.85f;
            break;
        // Covers the other capitals, and also spaces, digits and small letters, which are not told
        // apart.
        default:
            em += 0.78f;
            break;
        }
    }
    return em;
}

void Praise(ArtCanvas& c, int level) {
    // Indexed by level, like rims in PraiseBurst: both tables need a colour for each of the
    // kPraiseCount words.
    static constexpr Color outlines[] = {Color::Hex(0x1E8C9A), Color::Hex(0x3B6FE0),
                                         Color::Hex(0xE0642A), Color::Hex(0xD6337A),
                                         Color::Hex(0x7A3FD9)};
    // Every word at one size, the largest at which the longest keeps inside the box's sides
    // (its rim included) and height: praise reads as one voice, and one face serves them all.
    float widest = 0;
    for (const char* word : GameArt::kPraiseWords) {
        // The added 0.2 em makes room for the rim, which OutlinedText puts 0.07 em out on either
        // side, with a little to spare.
        widest = std::max(widest, CapitalsEm(word) + 0.2f);
    }
    // The smaller of two limits wins. In a box of 400 by 100 px with a widest word of 5.2 em, the
    // height allows 72 px but the width only 368 / 5.2, about 70.8, so every word is set at 70.8.
    const float size = std::min(c.size.y * 0.72f, c.size.x * 0.92f / widest);
    ArtParts::OutlinedText(c, c.center, GameArt::kPraiseWords[level], size, Palette::paper,
                           outlines[level]);
}

// A dark pill with a rim of the praise's colour, so the white word reads on any backdrop.
void PraiseBurst(ArtCanvas& c, int level) {
    static constexpr Color rims[] = {Color::Hex(0x5FE3F0), Color::Hex(0x8FB0FF),
                                     Color::Hex(0xFFB36B), Color::Hex(0xFF7FB5),
                                     Color::Hex(0xB98CFF)};
    const float h = c.size.y;
    // The radius is half the pill's own height, 0.47 of 0.94, so its ends are half circles.
    DrawCommand& pill = c.RoundRect(c.center, {c.size.x * 0.98f, h * 0.94f}, h * 0.47f,
                                    Color{0.07f, 0.08f, 0.2f, 0.86f});
    pill.colorBottom = Color{0.12f, 0.1f, 0.3f, 0.9f};
    pill.outline = std::max(1.5f, h * 0.05f);
    pill.outlineColor = rims[level];
}

// The glow and rays behind the win popup's star.
void Rays(ArtCanvas& c) {
    const Color glow = Color::Hex(0xFFE2A8);
    const float h = c.size.y;
    DrawCommand& halo =
        c.RoundRect(c.center, {c.size.x * 0.8f, h * 0.6f}, h * 0.3f, glow.WithAlpha(0.55f));
    // The feather is as wide as the halo's radius, which makes it a glow with no clear edge. The
    // rays go on top and reach half the canvas's height, so they stay inside it.
    halo.feather = h * 0.3f;
    ArtParts::Burst(c, c.center, h * 0.5f, 12, glow.WithAlpha(0.28f));
}

// A glass jar with a lid; its liquid is a picture of its own that rises inside it.
void Jar(ArtCanvas& c) {
    const float w = c.size.x;
    const float h = c.size.y;
    // On a canvas 100 px high the glass runs from 34 px above the middle to 46 below, and the lid
    // from 47 to 33 above. The 1 px they share leaves no gap between them; moving one means moving
    // the other.
    DrawCommand& glass = c.RoundRect(c.Rotate({0, h * 0.06f}), {w * 0.86f, h * 0.8f}, w * 0.2f,
                                     Color{1, 1, 1, 0.22f});
    glass.outline = std::max(1.5f, w * 0.05f);
    glass.outlineColor = Color{1, 1, 1, 0.9f};
    ArtParts::Raised(c, c.Rotate({0, -h * 0.4f}), {w * 0.6f, h * 0.14f}, h * 0.05f, Palette::accent,
                     Palette::accentDeep);
}

void JarFill(ArtCanvas& c) {
    DrawCommand& liquid =
        c.RoundRect(c.center, c.size, std::min(c.size.x, c.size.y) * 0.3f, Palette::goldLight);
    liquid.colorBottom = Palette::goldDeep;
}

// The keyboard's focus: a 3 px accent ring at the control's edge, round at the ends.
void FocusRing(ArtCanvas& c, float radiusOfShort) {
    DrawCommand& ring =
        c.RoundRect(c.center, c.size, c.Short() * radiusOfShort, Palette::accent.WithAlpha(0));
    ring.outline = 3;
    ring.outlineColor = Palette::accent;
}

void Sparkle(ArtCanvas& c) {
    DrawCommand& glow = c.Circle(c.center, c.Short() * 0.5f, Color{1, 1, 1, 0.5f});
    glow.feather = c.Short() * 0.2f;
    // Corners alternate between tips at 0.5 and waists at 0.09 on both axes, which pinches the
    // shape into four thin points. A waist nearer 0.5 would turn it into a plain diamond and then
    // a square.
    c.Polygon({{0, 0.5f},
               {0.09f, 0.09f},
               {0.5f, 0},
               {0.09f, -0.09f},
               {0, -0.5f},
               {-0.09f, -0.09f},
               {-0.5f, 0},
               {-0.09f, 0.09f}},
              Palette::paper);
}

void RoundButton(ArtCanvas& c, Color top, Color bottom) {
    // Built on the shorter side, so the button stays a circle on a canvas that isn't square.
    const float d = c.Short() * 0.94f;
    ArtParts::Raised(c, c.center, {d, d}, d / 2, top, bottom);
}

void IconButton(ArtCanvas& c, const char* icon, float iconScale = 0.56f) {
    RoundButton(c, Palette::paper, Palette::paperShade);
    GameIcons::Paint(c, icon, c.center, c.Short() * iconScale, Palette::ink);
}

void PillButton(ArtCanvas& c, Color top, Color bottom) {
    const float radius = c.size.y * 0.5f;
    // Size and radius shrink by the same 0.96; scaling only one would spoil the half-round ends.
    // The highlight has to be given the shrunken pair too.
    ArtParts::Raised(c, c.center, c.size * 0.96f, radius * 0.96f, top, bottom);
    ArtParts::Highlight(c, c.size * 0.96f, radius * 0.96f);
}

void LightPill(ArtCanvas& c) {
    const Vec2 size = c.size * 0.96f;
    DrawCommand& pill =
        ArtParts::Raised(c, c.center, size, size.y * 0.5f, Palette::paper, Palette::paperShade);
    // Popup panels are drawn in the same pale paper colour, so the rim is what marks the pill's
    // edge on them.
    pill.outline = std::max(1.0f, c.size.y * 0.04f);
    pill.outlineColor = Color::Hex(0xC9D0DC);
}

void CloseButton(ArtCanvas& c) {
    RoundButton(c, Color::Hex(0x9AA3B5), Color::Hex(0x7C859A));
    GameIcons::Paint(c, "icon/close", c.center, c.Short() * 0.5f, Palette::paper);
}

void CoinCounter(ArtCanvas& c) {
    c.RoundRect(c.center, c.size, c.size.y * 0.5f, Color{0.07f, 0.09f, 0.2f, 0.45f});
}

void Chapter(ArtCanvas& c, bool open) {
    const float radius = c.size.y * 0.22f;
    if (open) {
        ArtParts::Raised(c, c.center, c.size * 0.97f, radius, Palette::paper, Color::Hex(0xF1F4FA));
        // A teal stripe on the left edge marks an open chapter.
        const float h = c.size.y * 0.97f;
        // The card's left edge is at 0.485 of the width, half of 0.97. On a 480 by 110 px card the
        // stripe is about 13 px wide and starts some 11 px inside that edge.
        c.RoundRect(c.Rotate({-c.size.x * 0.485f + h * 0.16f, 0}), {h * 0.12f, h * 0.56f},
                    h * 0.06f, Palette::teal);
        return;
    }
    // A locked chapter is flat and see-through, with no shadow, and carries its lock near the
    // right end.
    c.RoundRect(c.center, c.size * 0.97f, radius, Color{1, 1, 1, 0.32f});
    GameIcons::Paint(c, "icon/lock", c.At(0.4f, 0), c.size.y * 0.44f, Color{1, 1, 1, 0.85f});
}

void LevelButton(ArtCanvas& c, int state) {
    const float d = c.Short() * 0.94f;
    // Any negative state is locked, 0 is open and anything above 0 is passed; AddTo uses -1, 0 and
    // 1. Only the open and passed buttons are raised, and the passed one has an extra ring.
    if (state < 0) {
        c.Circle(c.center, d, Color{1, 1, 1, 0.3f});
        GameIcons::Paint(c, "icon/lock", c.center, d * 0.5f, Color{1, 1, 1, 0.9f});
    } else if (state == 0) {
        ArtParts::Raised(c, c.center, {d, d}, d / 2, Color::Hex(0xFFA050), Palette::accentDeep);
    } else {
        ArtParts::Raised(c, c.center, {d, d}, d / 2, Palette::goldLight, Palette::goldDeep);
        c.Ring(c.center, d * 0.8f, d * 0.04f, Color{1, 1, 1, 0.6f});
    }
}

void Marker(ArtCanvas& c, bool passed) {
    const float d = c.Short();
    if (passed) {
        c.Circle(c.center, d, Palette::gold);
    } else {
        c.Ring(c.center, d * 0.92f, d * 0.18f, Palette::locked);
    }
}

void Plain(ArtRegistry& art, const char* name, Vec2 size, float radiusOfShort) {
    // The radius is captured by value because the painter is kept by the registry and runs after
    // Plain has returned.
    art.Add(name, size, [radiusOfShort](ArtCanvas& c) {
        c.RoundRect(c.center, c.size, c.Short() * radiusOfShort, Palette::paper);
    });
}
} // namespace

// The names are how other code asks for these pictures, as WebApp does with "background", so
// renaming one here means changing its users as well.
void GameArt::AddTo(ArtRegistry& art) {
    art.Add("background", {5.4f, 9.6f}, Background);
    Plain(art, "rect", {1, 1}, 0);
    Plain(art, "roundrect", {1, 1}, 0.25f);
    art.Add("circle", {1, 1}, [](ArtCanvas& c) { c.Circle(c.center, c.Short(), Palette::paper); });
    art.Add("dim", {5.4f, 9.6f}, Dim);
    art.Add("popup/panel", {4.6f, 5}, PopupPanel);
    art.Add("popup/header", {3.6f, 0.8f}, PopupHeader);
    art.Add("tip", {4.6f, 0.7f}, Tip);
    art.Add("banner", {3.2f, 0.5f}, Banner);

    art.Add("wheel/disc", {3.4f, 3.4f}, WheelDisc);
    art.Add("tile", {1, 1}, [](ArtCanvas& c) { Tile(c, Palette::paper, Palette::paperShade); });
    art.Add("tile/selected", {1, 1},
            [](ArtCanvas& c) { Tile(c, Color::Hex(0xFFA050), Palette::accentDeep); });
    art.Add("tile/square", {1, 1}, TileSquare);
    art.Add("tile/glass", {1, 1}, [](ArtCanvas& c) {
        c.Circle(c.center, c.Short() * 0.86f, Color{1, 1, 1, 0.2f});
    });
    art.Add("cell", {1, 1}, [](ArtCanvas& c) { Cell(c, false); });
    art.Add("cell/coin", {1, 1}, [](ArtCanvas& c) { Cell(c, true); });
    art.Add("line", {2, 0.14f}, LinkLine);
    // Five passes, one for each entry of the table in PreviewPanel; a sixth would read past its
    // end. look is captured by value, as the loop's variable is gone when the painter runs.
    for (int look = 0; look < 5; ++look) {
        art.Add("panel/preview/" + std::to_string(look), {1.68f, 0.62f},
                [look](ArtCanvas& c) { PreviewPanel(c, look); });
    }
    for (int level = 0; level < GameArt::kPraiseCount; ++level) {
        art.Add("praise/" + std::to_string(level), {4, 1},
                [level](ArtCanvas& c) { Praise(c, level); });
        // Each word has a backing of its own, registered wider and more than twice as high as the
        // word, so the pill shows all round it.
        art.Add("praise/bg/" + std::to_string(level), {4.4f, 2.2f},
                [level](ArtCanvas& c) { PraiseBurst(c, level); });
    }
    art.Add("sparkle", {0.4f, 0.4f}, Sparkle);
    art.Add("rays", {4.4f, 2.2f}, Rays);
    art.Add("jar", {0.8f, 0.9f}, Jar);
    art.Add("jar/fill", {0.6f, 0.5f}, JarFill);
    // The radius is a fraction of the shorter side: 0.5 gives a circle or pill for round controls,
    // 0.25 the softer corners of a card.
    art.Add("focus/ring", {1, 1}, [](ArtCanvas& c) { FocusRing(c, 0.5f); });
    art.Add("focus/ring/card", {4, 1}, [](ArtCanvas& c) { FocusRing(c, 0.25f); });

    art.Add("button/round", {0.8f, 0.8f},
            [](ArtCanvas& c) { RoundButton(c, Palette::paper, Palette::paperShade); });
    art.Add("button/round/accent", {0.8f, 0.8f},
            [](ArtCanvas& c) { RoundButton(c, Color::Hex(0xFFA050), Palette::accentDeep); });
    art.Add("button/shuffle", {0.8f, 0.8f}, [](ArtCanvas& c) { IconButton(c, "icon/shuffle"); });
    art.Add("button/hint", {0.8f, 0.8f}, [](ArtCanvas& c) { IconButton(c, "icon/hint", 0.6f); });
    art.Add("button/coins", {0.8f, 0.8f}, [](ArtCanvas& c) {
        RoundButton(c, Palette::paper, Palette::paperShade);
        // The coin sits slightly off the middle to leave room for the plus badge, which is painted
        // afterwards and so covers the coin where they meet.
        ArtParts::Coin(c, c.AtSquare(-0.04f, 0.02f), c.Short() * 0.52f);
        const float d = c.Short() * 0.34f;
        const Vec2 at = c.AtSquare(0.28f, -0.26f);
        c.Circle(at, d, Palette::good);
        GameIcons::Paint(c, "icon/plus", at, d * 0.62f, Palette::paper);
    });
    art.Add("button/settings", {0.8f, 0.8f}, [](ArtCanvas& c) { IconButton(c, "icon/settings"); });
    art.Add("button/map", {0.8f, 0.8f}, [](ArtCanvas& c) { IconButton(c, "icon/map"); });
    art.Add("button/stats", {0.8f, 0.8f}, [](ArtCanvas& c) { IconButton(c, "icon/stats"); });
    art.Add("button/pill", {2.4f, 0.8f},
            [](ArtCanvas& c) { PillButton(c, Color::Hex(0xFFA050), Palette::accentDeep); });
    art.Add("button/pill/green", {2.4f, 0.8f},
            [](ArtCanvas& c) { PillButton(c, Color::Hex(0x4FD68C), Color::Hex(0x22A862)); });
    art.Add("button/pill/light", {2.4f, 0.8f}, LightPill);
    art.Add("button/close", {0.6f, 0.6f}, CloseButton);

    GameIcons::AddTo(art);
    art.Add("coin", {0.5f, 0.5f}, [](ArtCanvas& c) { ArtParts::Coin(c, c.center, c.Short()); });
    art.Add("coin/counter", {1.6f, 0.56f}, CoinCounter);
    art.Add("star", {0.8f, 0.8f}, [](ArtCanvas& c) {
        ArtParts::Star(c, c.center, c.Short(), Palette::gold, Palette::goldDeep);
    });
    // The same shape and size as "star", so one can replace the other in place. Both colours are
    // see-through, and the rim lies under the face as well as around it.
    art.Add("star/empty", {0.8f, 0.8f}, [](ArtCanvas& c) {
        ArtParts::Star(c, c.center, c.Short(), Color{1, 1, 1, 0.3f},
                       Color{0.1f, 0.12f, 0.25f, 0.25f});
    });

    art.Add("map/chapter", {4.8f, 1.1f}, [](ArtCanvas& c) { Chapter(c, true); });
    art.Add("map/chapter/locked", {4.8f, 1.1f}, [](ArtCanvas& c) { Chapter(c, false); });
    art.Add("map/level", {0.8f, 0.8f}, [](ArtCanvas& c) { LevelButton(c, 0); });
    art.Add("map/level/passed", {0.8f, 0.8f}, [](ArtCanvas& c) { LevelButton(c, 1); });
    art.Add("map/level/locked", {0.8f, 0.8f}, [](ArtCanvas& c) { LevelButton(c, -1); });
    art.Add("map/marker", {0.2f, 0.2f}, [](ArtCanvas& c) { Marker(c, false); });
    art.Add("map/marker/passed", {0.2f, 0.2f}, [](ArtCanvas& c) { Marker(c, true); });

    // These add to the same registry, so a new name above has to differ from theirs too.
    MapArt::AddTo(art);
    UiArt::AddTo(art);
}
