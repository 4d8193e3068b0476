#include "support/Offscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {
struct SheetLayout {
    float cell = 0.9f; // world units
    int columns = 6;
    bool (*keep)(std::string_view) = nullptr; // null: every picture
    bool labelled = true;                     // names under the pictures, the game's backdrop
    int parity = -1; // 0 or 1: only the cells of that colour of a checkerboard
};

// Where the sheet put a picture, in world units.
struct Placed {
    std::string name;
    Vec2 centre;
    Vec2 size;
};

// Lays the pictures of the registry out on a grid, each fitted into a box of 0.8 by 0.62
// of its cell; `placed` gets where each went.
std::unique_ptr<Node> Sheet(const ArtRegistry& art, const SheetLayout& layout,
                            std::vector<Placed>* placed = nullptr) {
    auto root = std::make_unique<Node>("root");
    if (layout.labelled) {
        Node* bg = root->AddChild("background");
        bg->sprite = Sprite{"background", {5.4f, 9.6f}};
    }
    const float cell = layout.cell;
    int i = 0;
    for (const std::string& name : art.Names()) {
        if (name == "background" || name == "dim" || name == "clip" ||
            (layout.keep != nullptr && !layout.keep(name))) {
            continue;
        }
        const int column = i % layout.columns, row = i / layout.columns;
        ++i;
        if (layout.parity >= 0 && (column + row) % 2 != layout.parity) {
            continue;
        }
        const float x = -2.7f + cell * (static_cast<float>(column) + 0.5f);
        const float y = 4.8f - cell * (static_cast<float>(row) + 0.45f);
        Node* n = root->AddChild(name);
        n->position = {x, y, 0};
        Vec2 size = art.NaturalSize(name);
        const float fit = std::min(cell * 0.8f / size.x, cell * 0.62f / size.y);
        n->sprite = Sprite{name, size * fit};
        if (placed != nullptr) {
            placed->push_back({name, {x, y}, size * fit});
        }
        if (layout.labelled) {
            Node* label = root->AddChild(name + "/label");
            label->position = {x, y - cell * 0.42f, 0};
            label->text = Text{name, cell * 0.09f};
        }
    }
    return root;
}

// Pictures made of upright shapes only. Icons draw lines and turned shapes as triangles,
// which SDL's software renderer samples nearest and OpenGL filters.
bool Upright(std::string_view name) {
    return !name.starts_with("icon/") && !name.starts_with("button/") &&
           !name.starts_with("guide/") && !name.starts_with("map/play") && name != "line" &&
           name != "map/header";
}

// A picture's box in pixels: left, top, right, bottom (exclusive).
struct PixelBox {
    int left, top, right, bottom;
};

// The coverage (alpha) of every pixel of a sheet without labels, whatever the pictures'
// colours: the sheet drawn over magenta and over green. A pixel lets the ground through by
// as much as the two frames differ there.
struct Coverage {
    int width = 0, height = 0;
    Camera camera;
    std::vector<Placed> placed;
    std::vector<float> alpha;

    static Coverage Draw(int w, int h, SheetLayout layout) {
        Coverage c;
        c.width = w;
        c.height = h;
        layout.labelled = false;
        Offscreen screen(w, h);
        screen.backdrop.clear();
        const auto root = Sheet(screen.art, layout, &c.placed);
        screen.Draw(*root, Color::Hex(0xFF00FF));
        const std::vector<std::uint32_t> magenta = screen.pixels;
        screen.Draw(*root, Color::Hex(0x00FF00));
        c.alpha.resize(magenta.size());
        for (std::size_t i = 0; i < magenta.size(); ++i) {
            int through = 0;
            for (const int shift : {0, 8, 16}) {
                through += std::abs(static_cast<int>((magenta[i] >> shift) & 0xFF) -
                                    static_cast<int>((screen.pixels[i] >> shift) & 0xFF));
            }
            c.alpha[i] = 1.0f - static_cast<float>(through) / (3 * 255);
        }
        c.camera = screen.camera;
        return c;
    }

    // This coverage stretched to twice the size with bilinear filtering: what drawing small
    // and scaling up would show.
    Coverage Doubled() const {
        Coverage c = *this;
        c.width = width * 2;
        c.height = height * 2;
        c.camera.screenSize = camera.screenSize * 2.0f;
        c.alpha.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 0);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const float sx = (static_cast<float>(x) + 0.5f) / 2 - 0.5f;
                const float sy = (static_cast<float>(y) + 0.5f) / 2 - 0.5f;
                const int x0 = static_cast<int>(std::floor(sx)),
                          y0 = static_cast<int>(std::floor(sy));
                const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
                const float top = At(x0, y0) * (1 - fx) + At(x0 + 1, y0) * fx;
                const float bottom = At(x0, y0 + 1) * (1 - fx) + At(x0 + 1, y0 + 1) * fx;
                c.alpha[static_cast<std::size_t>(y * c.width + x)] = top * (1 - fy) + bottom * fy;
            }
        }
        return c;
    }

    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? 0.0f
                   : alpha[static_cast<std::size_t>(y * width + x)];
    }
    PixelBox BoxOf(const Placed& p) const {
        const Vec2 a = camera.WorldToScreen(p.centre - p.size * 0.5f);
        const Vec2 b = camera.WorldToScreen(p.centre + p.size * 0.5f);
        return {static_cast<int>(std::floor(std::min(a.x, b.x))),
                static_cast<int>(std::floor(std::min(a.y, b.y))),
                static_cast<int>(std::ceil(std::max(a.x, b.x))),
                static_cast<int>(std::ceil(std::max(a.y, b.y)))};
    }
};

// Below this a pixel is the ground's: the two frames' rounding.
constexpr float kClear = 0.02f;

// Eight columns fit every picture on a 540 x 960 screen.
constexpr SheetLayout kFitted{.cell = 5.4f / 8, .columns = 8};

// How far, in pixels of the 540 x 960 sheet, a picture may paint past its box: a pixel or
// two of anti-aliased fringe and soft shadow, more where its design reaches out.
struct Reach {
    int x = 2, y = 2;
};
Reach AllowedReach(std::string_view name) {
    if (name == "icon/hint") {
        return {2, 4}; // the bulb's rays
    }
    if (name.starts_with("panel/preview/")) {
        return {2, 4}; // the verdict's badge on the top right corner
    }
    return {};
}

// The width of the step from the ground into an opaque part of a picture, along pixel row
// `y` from `x` in the direction `step`: the distance, interpolated between pixel centres,
// over which the coverage rises from a tenth to nine tenths. A sharp edge keeps it near one
// pixel at any size; drawing small and scaling up widens it with the scale. Absent where the
// row meets no opaque part within `span` pixels.
std::optional<float> RiseWidth(const Coverage& sheet, int x, int y, int step, int span) {
    std::optional<float> at10;
    float before = sheet.At(x, y);
    for (int k = 1; k <= span; ++k) {
        const float a = sheet.At(x + k * step, y);
        const auto crossing = [&](float level) {
            return static_cast<float>(k - 1) + (level - before) / (a - before);
        };
        if (!at10 && a >= 0.1f) {
            at10 = crossing(0.1f);
        }
        if (a >= 0.9f) {
            return at10 ? std::optional(crossing(0.9f) - *at10) : std::nullopt;
        }
        before = a;
    }
    return std::nullopt;
}

// The rise widths of both side edges of every picture on the middle row of its box, in
// the order placed; a side that meets no opaque part gives -1.
std::vector<float> SideEdges(const Coverage& sheet) {
    const int scale = sheet.width / 540;
    std::vector<float> widths;
    for (const Placed& p : sheet.placed) {
        const PixelBox box = sheet.BoxOf(p);
        const int y = (box.top + box.bottom) / 2;
        widths.push_back(RiseWidth(sheet, box.left - 2 * scale, y, 1, 8 * scale).value_or(-1));
        widths.push_back(RiseWidth(sheet, box.right + scale, y, -1, 8 * scale).value_or(-1));
    }
    return widths;
}
} // namespace

TEST(ArtSheet, EveryPictureDrawsSomethingVisible) {
    Offscreen screen(540, 960);
    screen.Draw(*Sheet(screen.art, {}));
    screen.Save("art-sheet");

    // Half the pictures at a time, on the cells of one colour of a checkerboard, so what a
    // picture paints around its box cannot be a neighbour's.
    int pictures = 0;
    for (const int parity : {0, 1}) {
        SheetLayout layout = kFitted;
        layout.parity = parity;
        const Coverage sheet = Coverage::Draw(540, 960, layout);
        for (const Placed& p : sheet.placed) {
            SCOPED_TRACE(p.name);
            ++pictures;
            const PixelBox box = sheet.BoxOf(p);
            ASSERT_LE(box.bottom, sheet.height) << "the grid must fit the screen";
            constexpr int kLook = 24; // less than the gap to the nearest picture drawn
            int inside = 0;
            Reach reach{0, 0};
            for (int y = box.top - kLook; y < box.bottom + kLook; ++y) {
                for (int x = box.left - kLook; x < box.right + kLook; ++x) {
                    if (sheet.At(x, y) <= kClear) {
                        continue;
                    }
                    const int dx = std::max({box.left - x, x - (box.right - 1), 0});
                    const int dy = std::max({box.top - y, y - (box.bottom - 1), 0});
                    reach.x = std::max(reach.x, dx);
                    reach.y = std::max(reach.y, dy);
                    inside += dx == 0 && dy == 0 ? 1 : 0;
                }
            }
            const int area = (box.right - box.left) * (box.bottom - box.top);
            // The thinnest icons cover about a sixth of their box.
            EXPECT_GE(inside * 10, area) << inside << " of " << area << " pixels covered";
            const Reach allowed = AllowedReach(p.name);
            EXPECT_LE(reach.x, allowed.x) << "painted this far left or right of its box";
            EXPECT_LE(reach.y, allowed.y) << "painted this far above or below its box";
        }
    }
    // The two halves held every picture of the sheet.
    std::vector<Placed> all;
    Sheet(screen.art, kFitted, &all);
    EXPECT_EQ(pictures, static_cast<int>(all.size()));
}

// The step from the ground into a picture is as narrow at 1080 x 1920 as at 540 x 960,
// measured on both side edges of every upright picture made of shapes (the praise words are
// glyphs, hinted afresh at each size), where the smaller sheet has a hard edge.
TEST(ArtSheet, SharpAtTwiceTheSize) {
    {
        Offscreen screen(1080, 1920);
        screen.Draw(*Sheet(screen.art, {}));
        screen.Save("art-sheet-1080");
    }
    SheetLayout layout = kFitted;
    layout.keep = [](std::string_view name) {
        return Upright(name) && !name.starts_with("praise/");
    };
    const Coverage small = Coverage::Draw(540, 960, layout);
    const std::vector<float> one = SideEdges(small);
    const std::vector<float> two = SideEdges(Coverage::Draw(1080, 1920, layout));
    const std::vector<float> stretched = SideEdges(small.Doubled());
    ASSERT_EQ(one.size(), two.size());

    float sumOne = 0, sumTwo = 0, sumStretched = 0;
    int edges = 0;
    for (std::size_t k = 0; k < one.size(); ++k) {
        if (one[k] < 0 || one[k] > 2) {
            continue; // no hard edge there: a gradient, a glow or a slanted tip
        }
        SCOPED_TRACE(small.placed[k / 2].name + (k % 2 == 0 ? ", left edge" : ", right edge"));
        ++edges;
        EXPECT_GE(two[k], 0);
        EXPECT_LE(two[k], 2.0f) << "at 540 x 960: " << one[k];
        sumOne += one[k];
        sumTwo += two[k];
        sumStretched += stretched[k];
    }
    ASSERT_GE(edges, 20);
    // Drawn at twice the size the edges keep their width on the whole; stretched they double.
    EXPECT_LE(sumTwo, sumOne * 1.25f) << "mean " << sumOne / edges << " px at 540 x 960, "
                                      << sumTwo / edges << " px at 1080 x 1920";
    EXPECT_GE(sumStretched, sumOne * 1.7f) << "the measure must see a stretched frame's blur";
}

// Every picture and label drawn by SDL's OpenGL renderer (run under with-xvfb) comes out
// as the software renderer draws it: the same colours in the same places. The two may
// round a blend or a gradient a few levels apart and place an edge a pixel apart.
TEST(ArtSheet, OpenGLDrawsItAsTheSoftwareRendererDoes) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run it under tests/platform/sdl/with-xvfb";
    }
    constexpr int kW = 540, kH = 960;
    std::vector<std::uint32_t> software;
    {
        Offscreen screen(kW, kH);
        // A text size first asked for is drawn from a near face, scaled, for one frame while
        // its own face opens; the second frame compares the faces themselves.
        const auto sheet = Sheet(screen.art, {.keep = Upright});
        screen.Draw(*sheet);
        screen.Draw(*sheet);
        software = screen.pixels;
    }
    Offscreen screen(kW, kH, true);
    if (!screen.OpenGl()) {
        GTEST_SKIP() << "no OpenGL renderer on this display";
    }
    const auto sheet = Sheet(screen.art, {.keep = Upright});
    screen.Draw(*sheet);
    screen.Draw(*sheet);
    screen.Save("art-sheet-opengl");
    ASSERT_EQ(screen.pixels.size(), software.size());

    // Within a few levels of the range the software frame spans around the pixel: flat
    // colour must match, an edge may fall anywhere across its width.
    auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    int unmatched = 0;
    std::ostringstream first;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t gl = screen.pixels[static_cast<std::size_t>(y * kW + x)];
            bool matched = true;
            for (const int shift : {0, 8, 16}) {
                int low = 255, high = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = std::clamp(x + dx, 0, kW - 1);
                        const int sy = std::clamp(y + dy, 0, kH - 1);
                        const int v =
                            channel(software[static_cast<std::size_t>(sy * kW + sx)], shift);
                        low = std::min(low, v);
                        high = std::max(high, v);
                    }
                }
                const int v = channel(gl, shift);
                matched = matched && v >= low - 6 && v <= high + 6;
            }
            if (!matched && ++unmatched <= 5) {
                first << "\n  " << x << "," << y << ": " << std::hex << gl << " for "
                      << software[static_cast<std::size_t>(y * kW + x)] << std::dec;
            }
        }
    }
    // The preview panels' badges hold small turned marks: a handful of their pixels.
    EXPECT_LE(unmatched, 50) << "pixels unlike the software frame's, the first:" << first.str();
}

// Faded and translucent primitives of every kind blend on OpenGL (premultiplied there) to
// the colours the software renderer (straight alpha) gives them, over a dark ground.
TEST(ArtSheet, OpenGLBlendsTranslucentPrimitivesAsTheSoftwareRendererDoes) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run it under tests/platform/sdl/with-xvfb";
    }
    constexpr int kW = 400, kH = 200;
    const Color orange{1.0f, 0.55f, 0.1f, 1.0f};
    const Color halfOrange{1.0f, 0.55f, 0.1f, 0.5f};
    const Color faded{1, 1, 1, 0.4f};
    DrawList list;
    list.RoundRect({50, 50}, {80, 80}, 0, halfOrange);            // a plain fill
    list.RoundRect({150, 50}, {80, 80}, 20, orange).tint = faded; // a shape's copy
    DrawCommand& turned = list.RoundRect({250, 50}, {70, 70}, 16, halfOrange);
    turned.rotation = 30; // a shape as triangles
    DrawCommand& header = list.RoundRect({350, 50}, {80, 80}, 0, halfOrange);
    header.colorBottom = halfOrange; // a translucent gradient, all but even
    header.colorBottom.r = 0.99f;
    list.Text({50, 150}, "\u25A0", 90, TextAlign::Center, orange).tint = faded;
    list.Particle({150, 150}, 90, 0, halfOrange);
    list.Line({220, 150}, {290, 150}, 40, halfOrange);

    auto draw = [&](bool openGl, std::vector<Rgba>& centres) {
        Offscreen screen(kW, kH, openGl);
        if (openGl && !screen.OpenGl()) {
            return false;
        }
        screen.DrawList(list, Color::Hex(0x202040));
        for (const SDL_Point p :
             {SDL_Point{50, 50}, SDL_Point{150, 50}, SDL_Point{250, 50}, SDL_Point{350, 50},
              SDL_Point{50, 150}, SDL_Point{150, 150}, SDL_Point{255, 150}}) {
            centres.push_back(screen.At(p.x, p.y));
        }
        return true;
    };
    std::vector<Rgba> software, gl;
    ASSERT_TRUE(draw(false, software));
    if (!draw(true, gl)) {
        GTEST_SKIP() << "no OpenGL renderer on this display";
    }
    for (std::size_t i = 0; i < software.size(); ++i) {
        SCOPED_TRACE("primitive " + std::to_string(i));
        EXPECT_NEAR(gl[i].r, software[i].r, 4);
        EXPECT_NEAR(gl[i].g, software[i].g, 4);
        EXPECT_NEAR(gl[i].b, software[i].b, 4);
        // Translucent, not the bare ground nor solid orange.
        EXPECT_GT(software[i].r, 0x40);
        EXPECT_LT(software[i].r, 0xF0);
    }
}
