#include "MockBoard.h"
#include "Offscreen.h"

#include <gtest/gtest.h>

namespace {
int Luma(Rgba p) {
    return (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
}

bool Orange(Rgba p) {
    return p.r > 200 && p.g > 80 && p.g < 190 && p.b < 110;
}

// The darkest and lightest pixels in a square of `half` pixels around a world point.
std::pair<int, int> LumaRange(const Offscreen& s, Vec2 world, int half) {
    const Vec2 c = s.camera.WorldToScreen(world);
    int dark = 255, light = 0;
    for (int y = -half; y <= half; ++y) {
        for (int x = -half; x <= half; ++x) {
            const int l = Luma(s.At(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y));
            dark = std::min(dark, l);
            light = std::max(light, l);
        }
    }
    return {dark, light};
}

// The first and last orange columns of the run through screen row `y` that contains `x`.
std::pair<int, int> OrangeRun(const Offscreen& s, int x, int y) {
    int left = x, right = x;
    while (left > 0 && Orange(s.At(left - 1, y))) {
        --left;
    }
    while (right + 1 < s.width && Orange(s.At(right + 1, y))) {
        ++right;
    }
    return {left, right};
}

class RendererTest : public ::testing::TestWithParam<int> {
protected:
    int Width() const { return GetParam(); }
    int Height() const { return GetParam() * 16 / 9; }
};
} // namespace

TEST_P(RendererTest, AWheelTileShowsItsLetterInInkOnWhite) {
    Offscreen screen(Width(), Height());
    MockBoard board;
    screen.Draw(*board.root);
    screen.Save("mock-board-" + std::to_string(Width()));

    const float ppu = screen.camera.PixelsPerUnit();
    const Node* tile = board.wheelTiles[3]; // "S", not selected
    const Vec2 at = tile->WorldPosition();
    const auto [dark, light] = LumaRange(screen, at, static_cast<int>(0.12f * ppu));
    EXPECT_LT(dark, 90) << "the letter's ink";
    EXPECT_GT(light, 200) << "the white face between its strokes";
    // Inside the face, off the letter: white. Outside the face, on the disc: lighter than
    // the background but not the face's white... and the face's edge is no wider than a few
    // pixels, so it is sharp at this size.
    const Rgba face = screen.AtWorld(at.x + 0.3f, at.y);
    EXPECT_GT(Luma(face), 215);
    const Rgba selected = screen.AtWorld(board.wheelTiles[0]->WorldPosition().x + 0.28f,
                                         board.wheelTiles[0]->WorldPosition().y);
    EXPECT_TRUE(Orange(selected)) << selected.r << "," << selected.g << "," << selected.b;
}

TEST_P(RendererTest, ThePreviewPanelTakesItsWidthAndKeepsItsCorners) {
    Offscreen screen(Width(), Height());
    MockBoard board;
    const float ppu = screen.camera.PixelsPerUnit();
    const Vec2 centre = screen.camera.WorldToScreen(board.preview->WorldPosition());
    const float h = board.preview->sprite->size.y * ppu;
    const int middleRow = static_cast<int>(centre.y);
    const int cornerRow = static_cast<int>(centre.y - h * 0.4f); // where the ends curve
    float inset[2] = {};
    for (int pass = 0; pass < 2; ++pass) {
        const float width = pass == 0 ? 1.68f : 3.2f;
        board.preview->sprite->size.x = width;
        screen.Draw(*board.root);
        // Scan outwards from just inside each end, clear of the letters in the middle.
        const int leftEnd = static_cast<int>(centre.x - width * ppu / 2 + h * 0.2f);
        const int rightEnd = static_cast<int>(centre.x + width * ppu / 2 - h * 0.2f);
        const int left = OrangeRun(screen, leftEnd, middleRow).first;
        const int right = OrangeRun(screen, rightEnd, middleRow).second;
        EXPECT_NEAR(right - left + 1, width * ppu, 0.03f * ppu) << "width " << width;
        const int cornerLeft = OrangeRun(screen, leftEnd, cornerRow).first;
        const int cornerRight = OrangeRun(screen, rightEnd, cornerRow).second;
        inset[pass] = static_cast<float>(cornerLeft - left);
        EXPECT_GT(inset[pass], h * 0.12f) << "rounded ends, not square ones";
        EXPECT_NEAR(static_cast<float>(right - cornerRight), inset[pass], 2.0f);
    }
    EXPECT_NEAR(inset[0], inset[1], 1.5f) << "the ends keep their radius as the panel grows";
}

TEST_P(RendererTest, AFoundSlotShowsItsLettersAndAHiddenCellNone) {
    Offscreen screen(Width(), Height());
    MockBoard board;
    screen.Draw(*board.root);
    const float ppu = screen.camera.PixelsPerUnit();
    const int half = static_cast<int>(MockBoard::kCell * 0.2f * ppu);
    for (const Node* cell : board.foundCells) {
        const auto [dark, light] = LumaRange(screen, cell->WorldPosition(), half);
        EXPECT_LT(dark, 90) << cell->name;
        EXPECT_GT(light, 215) << cell->name;
    }
    const auto [dark, light] = LumaRange(screen, board.hiddenCell->WorldPosition(), half);
    EXPECT_GT(dark, 90) << "no letter shows in a hidden cell";
    EXPECT_LT(light, 215) << "a hidden cell is translucent, not white";
}

INSTANTIATE_TEST_SUITE_P(Sizes, RendererTest, ::testing::Values(540, 1080),
                         [](const auto& info) { return std::to_string(info.param); });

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
