#include "art/Palette.h"
#include "support/Offscreen.h"

#include <gtest/gtest.h>

// The software renderer draws a full-screen gradient once per output size and copies it;
// the one-pixel strip stretched over the screen, which it replaces, is still how any other
// gradient is drawn, so it is the reference here: the same gradient clipped to the whole
// output takes the strip.

namespace {
struct Gradient {
    Vec2 center, size;
    Color top, bottom, tint = Color::White();
};

void Add(DrawList& list, const Gradient& g) {
    DrawCommand& fill = list.RoundRect(g.center, g.size, 0, g.top);
    fill.colorBottom = g.bottom;
    fill.tint = g.tint;
}

// The frame `g` draws, as a cached picture or (`stretched`) from the strip.
std::vector<std::uint32_t> Frame(Offscreen& screen, const Gradient& g, bool stretched) {
    DrawList list;
    if (stretched) {
        list.SetClip(
            {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height), true});
    }
    Add(list, g);
    screen.DrawList(list, Color::Black());
    return screen.pixels;
}

// The largest difference of a colour channel between two frames.
int Farthest(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int worst = a.size() == b.size() ? 0 : 255;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int d =
                static_cast<int>(a[i] >> shift & 0xFF) - static_cast<int>(b[i] >> shift & 0xFF);
            worst = std::max(worst, std::abs(d));
        }
    }
    return worst;
}

Gradient Whole(int w, int h) {
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    return {size * 0.5f, size, Palette::teal, Palette::indigo};
}
} // namespace

TEST(BackdropCache, LooksAsTheStretchedStripDid) {
    struct Case {
        const char* what;
        int w, h;
        Gradient gradient;
    };
    const Case cases[] = {
        {"portrait", 270, 480, Whole(270, 480)},
        {"landscape", 480, 270, Whole(480, 270)},
        {"reaching past the top and bottom",
         240,
         160,
         {{120, 120}, {300, 400}, Color::Hex(0xFF2000), Color::Hex(0x0010FF)}},
        {"tinted",
         180,
         160,
         {{90, 80}, {180, 160}, Palette::teal, Palette::indigo, {0.6f, 0.8f, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offscreen screen(c.w, c.h);
        const auto cached = Frame(screen, c.gradient, false);
        EXPECT_EQ(screen.renderer->Backdrop().Builds(), 1);
        const auto stretched = Frame(screen, c.gradient, true);
        EXPECT_LE(Farthest(cached, stretched), 2);
        EXPECT_GT(Farthest(cached, std::vector<std::uint32_t>(cached.size(), cached.front())), 40)
            << "a gradient, not one colour";
    }
}

TEST(BackdropCache, IsDrawnOncePerOutputSizeAndColoursAndOnResizeAtTheNewSize) {
    // Covers the window before and after it changes shape: only the output's size changes.
    const Gradient tall{{120, 160}, {240, 320}, Palette::teal, Palette::indigo};
    Offscreen screen(240, 160);
    for (int frame = 0; frame < 5; ++frame) {
        Frame(screen, tall, false);
    }
    EXPECT_EQ(screen.renderer->Backdrop().Builds(), 1) << "a steady frame only copies it";

    // The output's size alone tells it, before the game's own resize handling.
    SDL_SetWindowSize(screen.window->Window(), 180, 320);
    const auto cached = Frame(screen, tall, false);
    ASSERT_EQ(screen.width, 180);
    ASSERT_EQ(screen.height, 320);
    EXPECT_EQ(screen.renderer->Backdrop().Builds(), 2);
    EXPECT_LE(Farthest(cached, Frame(screen, tall, true)), 2);

    Gradient dimmed = tall;
    dimmed.tint = {0.5f, 0.5f, 0.5f, 1};
    Frame(screen, dimmed, false);
    EXPECT_EQ(screen.renderer->Backdrop().Builds(), 3);
}

// A panel's own full-screen gradient over the backdrop is drawn from the strip: drawing the
// picture for each of them would redraw it twice a frame.
TEST(BackdropCache, OnlyTheFramesFirstPrimitiveDrawsThePicture) {
    Offscreen screen(160, 200);
    Gradient panel = Whole(160, 200);
    panel.top = Color::Hex(0xF0F0F0);
    for (int frame = 0; frame < 4; ++frame) {
        DrawList list;
        Add(list, Whole(160, 200));
        Add(list, panel);
        screen.DrawList(list, Color::Black());
    }
    EXPECT_EQ(screen.renderer->Backdrop().Builds(), 1);
    EXPECT_GT(screen.At(80, 1).r, 200) << "the panel's gradient is over the backdrop";
}
