#include "platform/sdl/TextRuns.h"

#include "support/Offscreen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// One line of white text in the middle of a dark screen, 0.5 units (50 px) high.
class TextRunsTest : public ::testing::Test {
protected:
    TextRunsTest() : screen(600, 200), quads(screen.window->Renderer()), atlas(quads) {
        screen.backdrop.clear();
        screen.camera.orthographicSize = 1;
        line = root.AddChild("line");
    }

    // The lit pixels of `text` as drawn by the game's renderer.
    std::vector<bool> Ink(const std::string& text) {
        line->text = Text{text, 0.5f, TextAlign::Center, Color::White(), true};
        screen.Draw(root, Color::Black());
        std::vector<bool> ink;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                ink.push_back(screen.At(x, y).r > 128);
            }
        }
        return ink;
    }
    static int Count(const std::vector<bool>& ink) {
        int n = 0;
        for (bool lit : ink) {
            n += lit ? 1 : 0;
        }
        return n;
    }
    Offscreen screen;
    Quads quads;
    TextureAtlas atlas;
    Node root;
    Node* line;
};
} // namespace

TEST_F(TextRunsTest, LanguageNamesTheTypefaceLacksAreDrawnInTheirOwnLetters) {
    // The names of the translation languages that DejaVu Sans has no letters for, with as
    // many question marks as letters: what the renderer drew before it looked further.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"简体中文", "????"}, {"繁體中文", "????"}, {"日本語", "???"},
        {"हिन्दी", "??????"},  {"한국어", "???"},
    };
    for (const auto& [name, marks] : names) {
        SCOPED_TRACE(name);
        const std::vector<bool> drawn = Ink(name);
        EXPECT_GT(Count(drawn), 200);
        EXPECT_NE(drawn, Ink(marks));
        const Vec2 centre = screen.camera.WorldToScreen({0, 0});
        int left = screen.width, right = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                if (drawn[static_cast<std::size_t>(y * screen.width + x)]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_NEAR((left + right) / 2.0f, centre.x, 6) << "centred like any other line";
    }
}

TEST_F(TextRunsTest, DevanagariIsShapedNotSetLetterByLetter) {
    TextRuns runs(atlas);
    auto width = [&runs](const char* text) {
        const TextRuns::Run* run = runs.Get(text, 40);
        return run != nullptr ? run->width : -1;
    };
    ASSERT_GT(width("हिन्दी"), 0) << "no Devanagari font: scripts/setup installs fonts-lohit-deva";
    // Shaped, the vowel sign of "कि" goes before its consonant and curls over it, adding
    // little width; set letter by letter it stands after the consonant at its full width.
    const int syllable = width("कि");
    const int consonant = width("क");
    const int sign = width("ि"); // alone, on its placeholder circle
    EXPECT_LT(syllable - consonant, sign / 2);
}

TEST_F(TextRunsTest, LinesNoFontCanSetAreRefusedAndUnusedRunsLetGo) {
    int asked = 0;
    TextRuns none(atlas, [&asked](const std::u32string&) {
        ++asked;
        return FontLocator::Face{};
    });
    EXPECT_EQ(none.Get("日本語", 30), nullptr);
    EXPECT_EQ(none.Get("日本語", 40), nullptr);
    EXPECT_EQ(asked, 1) << "a line no font has is asked about once";
    // Until the misses are forgotten: a font that came since sets it.
    TextRuns later(atlas, [&asked](const std::u32string& letters) {
        return ++asked > 2 ? FontLocator::FindCovering(letters) : FontLocator::Face{};
    });
    EXPECT_EQ(later.Get("日本語", 30), nullptr);
    later.ForgetMisses();
    EXPECT_NE(later.Get("日本語", 30), nullptr);

    TextRuns runs(atlas);
    ASSERT_NE(runs.Get("日本語", 30), nullptr);
    ASSERT_NE(runs.Get("한국어", 30), nullptr);
    for (std::uint64_t frame = 0; frame < 2 * TextRuns::kKeepFrames; ++frame) {
        runs.BeginFrame();
        runs.Get("日本語", 30); // still on screen
    }
    EXPECT_EQ(runs.RunCount(), 1u);
}
