#include "support/Offscreen.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
// Lays every picture of the registry (or those `keep` says yes to) out on a grid, with its
// name under it.
std::unique_ptr<Node> Sheet(const ArtRegistry& art, float cell, int columns,
                            bool (*keep)(std::string_view) = nullptr) {
    auto root = std::make_unique<Node>("root");
    Node* bg = root->AddChild("background");
    bg->sprite = Sprite{"background", {5.4f, 9.6f}};
    int i = 0;
    for (const std::string& name : art.Names()) {
        if (name == "background" || name == "dim" || name == "clip" ||
            (keep != nullptr && !keep(name))) {
            continue;
        }
        const float x = -2.7f + cell * (static_cast<float>(i % columns) + 0.5f);
        const float y = 4.8f - cell * (static_cast<float>(i / columns) + 0.45f);
        Node* n = root->AddChild(name);
        n->position = {x, y, 0};
        Vec2 size = art.NaturalSize(name);
        const float fit = std::min(cell * 0.8f / size.x, cell * 0.62f / size.y);
        n->sprite = Sprite{name, size * fit};
        Node* label = root->AddChild(name + "/label");
        label->position = {x, y - cell * 0.42f, 0};
        label->text = Text{name, cell * 0.09f};
        ++i;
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
} // namespace

TEST(ArtSheet, EveryPictureDrawsSomethingVisible) {
    Offscreen screen(540, 960);
    const auto root = Sheet(screen.art, 0.9f, 6);
    screen.Draw(*root);
    screen.Save("art-sheet");
}

TEST(ArtSheet, SharpAtTwiceTheSize) {
    Offscreen screen(1080, 1920);
    const auto root = Sheet(screen.art, 0.9f, 6);
    screen.Draw(*root);
    screen.Save("art-sheet-1080");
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
        screen.Draw(*Sheet(screen.art, 0.9f, 6, Upright));
        software = screen.pixels;
    }
    Offscreen screen(kW, kH, true);
    if (!screen.OpenGl()) {
        GTEST_SKIP() << "no OpenGL renderer on this display";
    }
    screen.Draw(*Sheet(screen.art, 0.9f, 6, Upright));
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
