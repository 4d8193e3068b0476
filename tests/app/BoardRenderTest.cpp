// The real board, laid out by the game and played through the script runner, drawn by the
// real scene pass and SDL renderer offscreen, and checked where a player would look.
#include "app/BoardLayout.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Offscreen.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
// The weights add up to 1000, so white comes out at 255 and black at 0. The brightest colour
// Orange() accepts, 255,189,109, comes to 199, so a luma above 235 in the tests below cannot be
// the orange behind a letter.
int Luma(Rgba p) {
    return (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
}

// The limit on green and blue shuts out white as well as dark ink, so a white letter on the panel
// ends an orange run.
bool Orange(Rgba p) {
    return p.r > 200 && p.g > 80 && p.g < 190 && p.b < 110;
}

// The darkest and lightest pixels in a square of `half` pixels around a world point.
std::pair<int, int> LumaRange(const Offscreen& s, Vec2 world, int half) {
    const Vec2 c = s.camera.WorldToScreen(world);
    // Both start at the wrong extreme, so the first pixel read replaces them. The square is 2 *
    // half + 1 pixels wide, and a `half` of 0 reads just the centre.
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
    // The pixel at `x` itself is not tested: with no orange neighbour the result is {x, x},
    // whatever colour stands there. The column is kept inside the image, but `y` must already be a
    // valid row.
    int left = x, right = x;
    while (left > 0 && Orange(s.At(left - 1, y))) {
        --left;
    }
    while (right + 1 < s.width && Orange(s.At(right + 1, y))) {
        ++right;
    }
    return {left, right};
}

// A game on one level (four wheel letters, six slots) in a window of the test's size.
class BoardRender : public ::testing::TestWithParam<int> {
protected:
    // Multiplying before dividing keeps the 9:16 shape exact in integers: 540 gives 960 and 1080
    // gives 1920.
    BoardRender() : screen(GetParam(), GetParam() * 16 / 9) {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.store->SetInt("fop", 1); // not the first run: no guide over the board
        WordLevel level;
        level.stringData = {"CAT", "ACT", "SAT", "CATS", "CAST", "SCAT"};
        setup.levels.data.push_back(level);
        game = std::make_unique<Game>(std::move(setup));
        // Set before the board opens, so that the game's camera and the offscreen one share a
        // screen size and the world points the tests convert land on the pixels drawn.
        game->runtime().camera.screenSize = screen.camera.screenSize;
        game->OpenBoard(1);
        runner = std::make_unique<ScriptRunner>(*game, out);
        Run("wait 1"); // the board panel fades in
    }

    void Run(const std::string& line) { runner->RunLine(line); }
    BoardController& Board() { return game->board(); }
    const CharObject* WheelTile(char16_t letter) {
        for (const CharObject* tile : Board().selectableChars) {
            if (tile->data == letter) {
                return tile;
            }
        }
        // The failure is recorded without stopping the test, and a real tile is returned so that
        // callers can use the pointer unchecked.
        ADD_FAILURE() << "no wheel tile " << static_cast<char>(letter);
        return Board().selectableChars.front();
    }
    // Presses on the first letter's tile and drags over the others, holding on.
    void Hold(const std::string& letters) {
        // No "up" is sent, so the word stays forming and can be drawn. The frames after each step
        // let the game take that position before the next one arrives.
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const Vec2 at = WheelTile(static_cast<char16_t>(letters[i]))->node->WorldPosition();
            Run((i == 0 ? "down " : "move ") + std::to_string(at.x) + " " + std::to_string(at.y));
            Run("frames 2");
        }
    }
    void Draw() { screen.Draw(game->runtime().root); }
    // The size is part of the name, so the 540 and 1080 runs do not overwrite each other's images.
    std::string Name(const std::string& what) const {
        return "real-board-" + what + "-" + std::to_string(GetParam());
    }

    // Order matters: runner is built on *game and out, so it stands last and is destroyed before
    // them.
    Offscreen screen;
    std::unique_ptr<Game> game;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
};
} // namespace

TEST_P(BoardRender, WheelTilesShowTheirLettersAndTheChosenOnesTurnOrange) {
    Hold("CA");
    Draw();
    screen.Save(Name("forming"));
    const float ppu = screen.camera.PixelsPerUnit();
    for (char16_t letter : {u'C', u'A', u'T', u'S'}) {
        SCOPED_TRACE(static_cast<char>(letter));
        const CharObject* tile = WheelTile(letter);
        const Vec2 at = tile->node->WorldPosition();
        const float face = 0.45f * tile->node->scale.x; // half the face, in world units
        const auto [dark, light] = LumaRange(screen, at, static_cast<int>(0.12f * ppu));
        // Three quarters of the way from the centre to the face's edge, outside the square read
        // for the letter, so this shows the face's own colour.
        const Rgba rim = screen.AtWorld(at.x + face * 0.75f, at.y);
        if (letter == u'C' || letter == u'A') {
            EXPECT_GT(light, 235) << "a white letter";
            EXPECT_TRUE(Orange(rim)) << rim.r << "," << rim.g << "," << rim.b;
        } else {
            // Both ends of the range are needed: a blank face would fail the first check and a
            // solid dark one the second.
            EXPECT_LT(dark, 90) << "the letter's ink";
            EXPECT_GT(light, 200) << "the white face between its strokes";
            EXPECT_GT(Luma(rim), 215) << "a white face";
        }
    }
}

TEST_P(BoardRender, ThePreviewPanelFitsTheFormingWordAndKeepsItsRoundEnds) {
    const float ppu = screen.camera.PixelsPerUnit();
    const Node* preview = Board().showCharparent;
    float inset[2] = {};
    float widths[2] = {};
    const std::string words[2] = {"CA", "CAST"};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(words[pass]);
        Hold(words[pass]);
        Draw();
        // Fatal, because the measurements below mean nothing if the panel is not drawn.
        ASSERT_TRUE(preview->ActiveInHierarchy());
        const Vec2 centre = screen.camera.WorldToScreen(preview->WorldPosition());
        const float width = preview->sprite->size.x * ppu;
        const float h = preview->sprite->size.y * ppu;
        const int middleRow = static_cast<int>(centre.y);
        // A tenth of the panel's height in from its edge, where a rounded end starts further in
        // than on the middle row. A square end would start at the same column on both, for an
        // inset near 0.
        const int cornerRow = static_cast<int>(centre.y - h * 0.4f);
        // From just inside each end, clear of the letters in the middle.
        const int leftEnd = static_cast<int>(centre.x - width / 2 + h * 0.15f);
        const int rightEnd = static_cast<int>(centre.x + width / 2 - h * 0.15f);
        // White letters break the orange, so one run cannot span the panel. The left end is
        // followed outwards from its own start, the right end from another, and the width is taken
        // between them.
        const int left = OrangeRun(screen, leftEnd, middleRow).first;
        const int right = OrangeRun(screen, rightEnd, middleRow).second;
        widths[pass] = static_cast<float>(right - left + 1);
        EXPECT_NEAR(widths[pass], width, 0.03f * ppu);
        inset[pass] = static_cast<float>(OrangeRun(screen, leftEnd, cornerRow).first - left);
        EXPECT_GT(inset[pass], h * 0.12f) << "rounded ends, not square ones";
        // Each letter of the word stands white on the orange panel.
        for (const CharObject* letter : Board().ShowCharObjects) {
            const Vec2 at = letter->node->WorldPosition();
            EXPECT_GT(LumaRange(screen, at, static_cast<int>(0.06f * ppu)).second, 235);
            const Rgba below = screen.AtWorld(at.x, at.y - 0.2f);
            EXPECT_TRUE(Orange(below)) << below.r << "," << below.g << "," << below.b;
        }
        // Without this count the loop above would pass on an empty list.
        EXPECT_EQ(Board().ShowCharObjects.size(), words[pass].size());
        // Letting go ends the word, which the next pass needs before it presses again. CA is no
        // answer and CAST is one, so the panel must go after either.
        Run("up");
        Run("wait 0.5");
        Draw();
        EXPECT_FALSE(preview->ActiveInHierarchy()) << "gone once the word is judged";
    }
    // CAST has two letters more than CA, and the panel must gain more than one and a half letter
    // scales for them.
    EXPECT_GT(widths[1], widths[0] + 1.5f * Board().showcharScale * ppu)
        << "it grows with the word";
    EXPECT_NEAR(inset[0], inset[1], 1.5f) << "the ends keep their radius as the panel grows";
}

TEST_P(BoardRender, AFoundSlotShowsItsLettersAndTheOthersStayEmpty) {
    Run("spell CAST");
    Run("wait 1.5");
    Draw();
    screen.Save(Name("found"));
    const float ppu = screen.camera.PixelsPerUnit();
    // Reads the middle two fifths of the cell, keeping its border and the gaps between cells out
    // of the range.
    const int half = static_cast<int>(Board().cellSize * 0.2f * ppu);
    for (const BlockWord* slot : Board().blockWords) {
        SCOPED_TRACE(slot->content);
        for (const CharObject* cell : slot->charObjects) {
            const auto [dark, light] = LumaRange(screen, cell->node->WorldPosition(), half);
            if (slot->content == "CAST") {
                EXPECT_LT(dark, 90) << "the letter's ink";
                EXPECT_GT(light, 215) << "on a white face";
            } else {
                // Together these hold every pixel read in a hidden cell between the ink and the
                // white of a found one.
                EXPECT_GT(dark, 90) << "no letter in a hidden cell";
                EXPECT_LT(light, 215) << "a hidden cell is translucent, not white";
            }
        }
    }
}

// Every test above runs once at each width, and the name generator ends its name in 540 or 1080.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardRender, ::testing::Values(540, 1080),
                         [](const auto& info) { return std::to_string(info.param); });
