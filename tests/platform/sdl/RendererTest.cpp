#include "support/Offscreen.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

// The renderer's own behaviour on small scenes; the real board's pixels are checked in
// tests/app/BoardRenderTest.cpp.

namespace {
int Luma(Rgba p) {
    return (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
}
} // namespace

TEST(Renderer, BackgroundRunsFromTealToIndigoAndUnknownImagesShowGrey) {
    Offscreen screen(270, 480);
    Node root;
    Node* unknown = root.AddChild("typo");
    unknown->sprite = Sprite{"button/shufle", {1, 1}};
    screen.Draw(root);
    const Rgba top = screen.At(260, 2);
    const Rgba bottom = screen.At(260, 477);
    EXPECT_GT(top.g, top.r + 60);       // teal: green and blue over red
    EXPECT_GT(bottom.b, bottom.g + 40); // indigo: blue over green
    const Rgba grey = screen.AtWorld(0, 0);
    EXPECT_NEAR(grey.r, grey.b, 25);
    EXPECT_GT(Luma(grey), 140);
}

// The frame's clear is left out only under a first primitive that paints every pixel: no
// other leaves the last frame's pixels showing.
TEST(Renderer, AFrameStartsFromTheBackgroundUnlessItsFirstFillCoversTheWholeOutput) {
    struct Case {
        const char* what;
        Vec2 center, size;
        Color color;
        bool clipped;
        bool covers;
    };
    const Color blue = Color::Hex(0x0000F0);
    const Case cases[] = {
        {"opaque, whole output", {50, 50}, {100, 100}, blue, false, true},
        {"translucent", {50, 50}, {100, 100}, blue.WithAlpha(0.5f), false, false},
        {"short of the right edge", {49, 50}, {98, 100}, blue, false, false},
        {"clipped", {50, 50}, {100, 100}, blue, true, false},
    };
    Offscreen screen(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList last;
        last.RoundRect({50, 50}, {100, 100}, 0, Color::Hex(0xFF0000));
        screen.DrawList(last);
        DrawList list;
        if (c.clipped) {
            list.SetClip({0, 0, 100, 50, true});
        }
        list.RoundRect(c.center, c.size, 0, c.color);
        screen.DrawList(list, Color::Black());
        const Rgba right = screen.At(99, 75);
        EXPECT_LT(right.r, 10); // never the red of the frame before
        if (c.covers) {
            EXPECT_GT(right.b, 200);
        }
    }
}

// A fade at its full hides the screen under it: what lies under the last primitive that
// paints every pixel is neither drawn nor made, and only what is over it shows.
TEST(Renderer, WhatLiesUnderAPrimitiveCoveringTheOutputIsNeitherDrawnNorMade) {
    struct Case {
        const char* what;
        Color cover, coverBottom;
        bool hides;
    };
    const Color indigo = Color::Hex(0x201850);
    const Case cases[] = {
        {"opaque", indigo, indigo, true},
        {"opaque gradient", indigo, Color::Hex(0x102030), true},
        {"nearly opaque", indigo.WithAlpha(0.97f), indigo.WithAlpha(0.97f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offscreen screen(100, 100);
        DrawList list;
        list.RoundRect({30, 30}, {40, 30}, 12, Color::Hex(0xF0F000));
        list.Text({50, 80}, "Hi", 24, TextAlign::Center, Color::White());
        list.RoundRect({50, 50}, {400, 400}, 0, c.cover).colorBottom = c.coverBottom;
        list.Circle({80, 20}, 16, Color::Hex(0xF00000)); // over the cover: always seen
        screen.DrawList(list, Color::Black());
        EXPECT_EQ(screen.renderer->Shapes().Created(), c.hides ? 1u : 2u);
        EXPECT_EQ(screen.renderer->Glyphs().GlyphsMade(), c.hides ? 0u : 2u);
        EXPECT_GT(screen.At(80, 20).r, 200);
        const Rgba under = screen.At(30, 30);
        if (c.hides) {
            EXPECT_LT(under.g, 60) << "the yellow under the cover";
            const Rgba corner = screen.At(0, 0); // the cover's own colour, no background
            EXPECT_GT(corner.b, corner.r + 0x10);
            EXPECT_GT(corner.r, 0x08);
        } else {
            EXPECT_GT(under.g, 0x18 + 2) << "the yellow through the fade";
        }
    }
}

TEST(Renderer, AClipNodeHidesWhatItsChildrenDrawOutsideIt) {
    Offscreen screen(270, 480);
    screen.backdrop.clear();
    Node root;
    Node* viewport = root.AddChild("viewport");
    viewport->sprite = Sprite{"clip", {2, 2}};
    Node* content = viewport->AddChild("content");
    content->sprite = Sprite{"rect", {4, 1}};
    screen.Draw(root, Color::Black());
    EXPECT_GT(Luma(screen.AtWorld(0.9f, 0)), 240); // inside the viewport
    EXPECT_LT(Luma(screen.AtWorld(1.5f, 0)), 10);  // outside it
    EXPECT_LT(Luma(screen.AtWorld(0, 1.2f)), 10);
}

TEST(Renderer, AScalingShapeBorrowsTexturesInsteadOfMakingOneAFrame) {
    Offscreen screen(540, 960);
    screen.backdrop.clear();
    Node root;
    Node* panel = root.AddChild("panel");
    panel->sprite = Sprite{"popup/panel", {4.6f, 5}};
    const auto made = [&] { return screen.renderer->Shapes().Created(); };
    screen.Draw(root);
    const std::size_t start = made();
    for (int frame = 1; frame <= 30; ++frame) {
        panel->scale = {frame / 30.0f, frame / 30.0f, 1}; // growing in, as a popup does
        screen.Draw(root);
    }
    const std::size_t grown = made();
    // Its shadow and its card: a texture for each in every frame would be 60.
    EXPECT_LT(grown - start, 24u);
    screen.Draw(root); // holding still at full size: its own, exact texture
    screen.Draw(root);
    const std::size_t settled = made();
    for (int frame = 0; frame < 10; ++frame) {
        screen.Draw(root);
    }
    EXPECT_EQ(made(), settled) << "a still frame makes nothing";
}

TEST(Renderer, ShapesAndGlyphsPreparedAheadAreTheOnesAFrameDrawsAndLookTheSame) {
    Offscreen screen(540, 960);
    Node root;
    const char* pictures[] = {"wheel/disc", "tile/selected", "cell/coin",  "panel/preview/1",
                              "star",       "line",          "button/hint"};
    float y = 4;
    for (const char* image : pictures) {
        Node* n = root.AddChild(image);
        n->position = {0, y, 0};
        n->rotation = std::string(image) == "line" ? 30.0f : 0.0f;
        n->sprite = Sprite{image, screen.art.NaturalSize(image)};
        y -= 1.3f;
    }
    // Two sizes, one letter in both; a line the typeface lacks letters for is left to the frame.
    const char* texts[] = {"LEVEL 12", "Word", "\u4e2d\u6587"};
    for (int i = 0; i < 3; ++i) {
        Node* n = root.AddChild("text");
        n->position = {-1.5f, 3.5f - 1.6f * static_cast<float>(i), 0};
        n->text = Text{texts[i], i == 1 ? 0.4f : 0.6f};
    }
    // A size first seen borrows the nearest face for a frame: the second frame is the settled
    // one, which the prepared frame matches at once.
    screen.Draw(root);
    screen.Draw(root);
    const std::vector<std::uint32_t> settled = screen.pixels;

    Offscreen ahead(540, 960);
    DrawPass pass(ahead.art);
    pass.backdrop = ahead.backdrop;
    pass.Build(root, ahead.camera, ahead.list);
    SdlRenderer::Prepared first = SdlRenderer::Prepare(ahead.list, FontLocator::Find(), 4);
    const std::size_t prepared = first.shapes.size();
    EXPECT_GT(prepared, 7u);
    ahead.renderer = std::make_unique<SdlRenderer>(ahead.window->Renderer(), first);
    ahead.renderer->Preload(Color::Hex(0x202040));
    EXPECT_EQ(ahead.renderer->Atlas().Bytes(), 0u) << "nothing goes up before a frame needs it";
    ahead.Draw(root);
    EXPECT_EQ(ahead.renderer->Shapes().Created(), prepared) << "the frame rasterised no shape";
    EXPECT_EQ(ahead.renderer->Glyphs().GlyphsMade(), 0u) << "nor a glyph";
    EXPECT_EQ(ahead.pixels, settled);
}

TEST(Renderer, AScreenMadeOverTurnsDrawsWhatOneFrameDrawsAndMakesNothingAsItDraws) {
    Offscreen once(540, 960);
    Node root;
    const char* pictures[] = {"wheel/disc", "panel/preview/1", "tile/selected", "cell/coin",
                              "button/hint"};
    float y = 4;
    for (const char* image : pictures) {
        Node* n = root.AddChild(image);
        n->position = {0, y, 0};
        n->sprite = Sprite{image, once.art.NaturalSize(image)};
        y -= 1.8f;
    }
    const char* texts[] = {"LEVEL 12", "Word", "COINS"};
    for (int i = 0; i < 3; ++i) {
        Node* n = root.AddChild("text");
        n->position = {-1.5f, 3.5f - 1.6f * static_cast<float>(i), 0};
        n->text = Text{texts[i], 0.3f + 0.15f * static_cast<float>(i)};
    }
    once.Draw(root);
    once.Draw(root); // the second frame: every text in a face of its own size
    const std::vector<std::uint32_t> settled = once.pixels;

    Offscreen turns(540, 960);
    DrawPass pass(turns.art);
    pass.backdrop = turns.backdrop;
    pass.Build(root, turns.camera, turns.list);
    // The frame stops at its first missing shape and leaves its pictures to be made aside.
    // With no time to spare a later turn still makes something once they are in: an upload
    // or a face a turn, as a held frame asks. Turns come a frame apart.
    constexpr std::chrono::nanoseconds kNoTime{0};
    EXPECT_FALSE(turns.renderer->Render(turns.list, Color::Hex(0x202040), kNoTime));
    int turn = 1;
    constexpr int kGiveUp = 5000;
    while (!turns.renderer->MakeReady(turns.list, kNoTime, true) && turn < kGiveUp) {
        ++turn;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(turn, 2) << "a screen's pictures take turns";
    EXPECT_LT(turn, kGiveUp);
    const std::size_t shapes = turns.renderer->Shapes().Created();
    const std::size_t glyphs = turns.renderer->Glyphs().GlyphsMade();
    turns.DrawList(turns.list);
    EXPECT_EQ(turns.renderer->Shapes().Created(), shapes) << "drawing rasterised no shape";
    EXPECT_EQ(turns.renderer->Glyphs().GlyphsMade(), glyphs) << "nor a glyph";
    EXPECT_EQ(turns.pixels, settled);

    // A popup's one new small picture is made at once, in the turn that needs it.
    Node* star = root.AddChild("star");
    star->sprite = Sprite{"star", {0.5f, 0.5f}};
    pass.Build(root, turns.camera, turns.list);
    EXPECT_TRUE(turns.renderer->Render(turns.list, Color::Hex(0x202040), kNoTime));
    EXPECT_GT(turns.renderer->Shapes().Created(), shapes);
}

// A driver makes a shader the first time it draws a way (a copy, a scaled copy, a fill), so
// the first frames that may wait draw each way alone, a turn apiece, at a pixel the frame
// then paints over; a frame drawn whole has made them, and no later frame waits for them.
TEST(Renderer, OnOpenGlTheFirstFramesThatMayWaitDrawEachWayAloneAndLookTheSame) {
    Node root;
    const char* pictures[] = {"wheel/disc", "tile/selected", "line"};
    float y = 3;
    for (const char* image : pictures) {
        Node* n = root.AddChild(image);
        n->position = {0, y, 0};
        n->rotation = std::string(image) == "line" ? 30.0f : 0.0f;
        n->sprite = Sprite{image, {1.2f, 1.2f}};
        y -= 2;
    }
    root.AddChild("text")->text = Text{"Word", 0.5f};
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run it under tests/platform/sdl/with-xvfb";
    }
    Offscreen straight(270, 480, true);
    if (!straight.OpenGl()) {
        GTEST_SKIP() << "no OpenGL renderer on this display";
    }
    straight.Draw(root);
    straight.Draw(root);
    const std::vector<std::uint32_t> settled = straight.pixels;

    Offscreen waits(270, 480, true);
    DrawPass pass(waits.art);
    pass.backdrop = waits.backdrop;
    pass.Build(root, waits.camera, waits.list);
    constexpr std::chrono::nanoseconds kAWhile = std::chrono::milliseconds(50);
    const Color background = Color::Hex(0x202040);
    int turns = 1;
    while (!waits.renderer->Render(waits.list, background, kAWhile) && turns < 100) {
        while (!waits.renderer->MakeReady(waits.list, kAWhile, true) && turns < 100) {
            ++turns;
        }
    }
    EXPECT_GE(turns, 3) << "a turn for each way";
    waits.ReadBack();
    EXPECT_EQ(waits.pixels, settled);

    root.AddChild("star")->sprite = Sprite{"star", {0.5f, 0.5f}};
    pass.Build(root, waits.camera, waits.list);
    EXPECT_TRUE(waits.renderer->Render(waits.list, background, kAWhile)) << "no way again";
}
