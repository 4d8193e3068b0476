// Every window shape from 2.4:1 to 1:2.2, played through the script runner: on the board of
// the densest level, with a tip, under the settings popup and its language list, on
// the guide and on the map, each control a finger can press lies inside the window, apart
// from the others and clear of the banner's strip, wheel tiles and buttons at least 44
// pixels across, every text on screen at least 12 pixels high.
#include "app/Game.h"
#include "app/MapLayout.h"
#include "app/ScriptRunner.h"
#include "app/UiLayout.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "settings/Setting.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"
#include "translate/TranslatePopup.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
// Seven letters on the wheel, twelve answers on the grid: the fullest board of the fixture pack.
constexpr int kDensest = 38;

// Pixels from the window's top left corner, with y growing downwards.
struct Rect {
    float x, y, w, h;
};

Rect RectOf(const nlohmann::json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Both axes must overlap by more than the tolerance: a control ending at x = 50 and one starting
// there are apart, as 50 is not above 50.01.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 0.01f; // rectangles that only touch are apart
    return a.x + a.w > b.x + kTouch && b.x + b.w > a.x + kTouch && a.y + a.h > b.y + kTouch &&
           b.y + b.h > a.y + kTouch;
}

// Each test starts a game in a window of its parameter's size, runs a script and hands the
// resulting dump to Check, which holds every pressable control and shown text to the same rules.
// Start must come first, since all the other helpers but Board use the game or its runner.
class ScreenShapes : public ::testing::TestWithParam<Vec2> {
protected:
    // A game in a window of the test's size; `played` has seen the guide.
    void Start(int level, bool played) {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        if (played) {
            setup.store->SetInt("fop", 1);
        }
        setup.levels = FixturePack();
        setup.definitions = FixturePackPath().parent_path() / "definitions.tsv";
        // Level 0 leaves the game on the map; the board tests pass a real level.
        setup.openLevel = level;
        setup.screenSize = GetParam();
        game = std::make_unique<Game>(std::move(setup));
        runner = std::make_unique<ScriptRunner>(*game, out);
    }
    nlohmann::json Run(const std::string& script) {
        // Emptied first, so the dump read back can only be the one this run has just written.
        out.str("");
        std::istringstream in(script + "\ndump\n");
        runner->Run(in, "shape.script");
        return LastDumpIn(out.str());
    }

    // The controls of `dump` that must be there, and the rules every control keeps.
    void Check(const nlohmann::json& dump, const std::vector<std::string>& expected) {
        const Vec2 size = GetParam();
        const nlohmann::json& controls = dump["controls"];
        // These names must be there, but others may be too: the rules below are applied to all the
        // controls in the dump.
        for (const std::string& name : expected) {
            EXPECT_TRUE(controls.contains(name)) << name << " is not pressable";
        }
        const float ppu = game->runtime().camera.PixelsPerUnit();
        // A strip 3.2 by 0.5 world units at the middle of the bottom edge. At 100 pixels per unit,
        // a 540 by 960 window has it at x 110, y 910, 320 wide and 50 high.
        const Rect banner{size.x / 2 - 1.6f * ppu, size.y - 0.5f * ppu, 3.2f * ppu, 0.5f * ppu};
        const Rect view = ListView();
        std::vector<std::pair<std::string, Rect>> rects;
        for (const auto& [name, value] : controls.items()) {
            const Rect r = RectOf(value);
            rects.emplace_back(name, r);
            // Half a pixel of slack on every side takes up the rounding of coordinates that lie
            // right on the edge.
            EXPECT_GE(r.x, -0.5f) << name;
            EXPECT_GE(r.y, -0.5f) << name;
            EXPECT_LE(r.x + r.w, size.x + 0.5f) << name;
            EXPECT_LE(r.y + r.h, size.y + 0.5f) << name;
            EXPECT_FALSE(Overlap(r, banner)) << name << " lies under the banner";
            // An answer slot is a row of cells the grid sizes to fit; the rest take a finger,
            // unless the list's view shows only a part of them.
            const bool cut =
                std::abs(r.y - view.y) < 0.5f || std::abs(r.y + r.h - view.y - view.h) < 0.5f;
            // A control counts as cut when its top or bottom lies within half a pixel of the
            // view's, which is where a partly scrolled row ends. The shorter side is measured, so
            // a wide but flat button fails.
            if (!name.starts_with("slot/") && !cut) {
                EXPECT_GE(std::min(r.w, r.h), 44.0f) << name;
            }
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // Starts after i, so each pair is compared once and no control with itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                    << rects[i].first << " overlaps " << rects[j].first;
            }
        }
        CheckTexts(game->runtime().root, ppu);
    }

    // The map's list view in pixels.
    Rect ListView() const {
        const Node& list = *game->map().viewport;
        const Camera& camera = game->runtime().camera;
        const Vec2 half = list.sprite->size * 0.5f;
        // World y grows upwards and screen y downwards, so the corner with +half.y becomes the top
        // left one and the width and height come out positive.
        const Vec2 a = camera.WorldToScreen(list.WorldTransform().Apply({-half.x, half.y}));
        const Vec2 b = camera.WorldToScreen(list.WorldTransform().Apply({half.x, -half.y}));
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    // Every text shown, in the window and readable; the list's rows count where its view
    // shows them.
    void CheckTexts(const Node& node, float ppu) {
        // An inactive node hides everything beneath it, so the whole branch is left out.
        if (!node.active) {
            return;
        }
        // The list's rows can lie scrolled outside its view, where the window test would fail them
        // for no reason. They go to CheckTextsIn, which knows the view, and not through the loop
        // at the end.
        if (&node == game->map().viewport) {
            const Rect view = ListView();
            for (const auto& child : node.Children()) {
                CheckTextsIn(*child, ppu, view);
            }
            return;
        }
        // The node's and the text's alpha are multiplied, so a text faded out by either of them is
        // not held to the rules.
        if (node.text && node.text->visible && !node.text->text.empty() &&
            node.WorldColor().a * node.text->color.a > 0.01f) {
            const Vec2 at = game->runtime().camera.WorldToScreen(node.WorldPosition());
            const Vec2 size = GetParam();
            // The node's position is what is tested here, not the extent of the text.
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y)
                << "'" << node.text->text << "' is off screen";
            // Font size times scale gives world units, and ppu turns them into pixels: 0.25 at
            // scale 1 and 60 pixels per unit is 15 high. The absolute value lets a flipped node
            // pass.
            EXPECT_GE(node.text->fontSize * std::abs(node.WorldScale().y) * ppu, 12.0f)
                << "'" << node.text->text << "'";
        }
        for (const auto& child : node.Children()) {
            CheckTexts(*child, ppu);
        }
    }
    void CheckTextsIn(const Node& node, float ppu, const Rect& view) {
        if (!node.active) {
            return;
        }
        const Vec2 at = game->runtime().camera.WorldToScreen(node.WorldPosition());
        // A text whose position is above or below the view is skipped together with its children.
        // A node without text is still searched, since its children may lie in view.
        if (node.text && (at.y < view.y || at.y > view.y + view.h)) {
            return;
        }
        if (node.text && node.text->visible && !node.text->text.empty()) {
            EXPECT_GE(node.text->fontSize * std::abs(node.WorldScale().y) * ppu, 12.0f)
                << "'" << node.text->text << "'";
        }
        for (const auto& child : node.Children()) {
            CheckTextsIn(*child, ppu, view);
        }
    }

    // The five buttons, seven tiles and twelve slots of the densest level, 24 names; a test using
    // them has to start on that level.
    std::vector<std::string> Board() const {
        std::vector<std::string> names{"map", "freecoins", "settings", "shuffle", "hint"};
        for (int k = 0; k < 7; ++k) {
            names.push_back("tile/" + std::to_string(k));
        }
        for (int k = 0; k < 12; ++k) {
            names.push_back("slot/" + std::to_string(k));
        }
        return names;
    }

    // Declared in this order because members are destroyed in reverse: the runner goes before the
    // game and the stream it works on.
    std::ostringstream out;
    std::unique_ptr<Game> game;
    std::unique_ptr<ScriptRunner> runner;
};
} // namespace

TEST_P(ScreenShapes, TheDensestBoardAndItsTip) {
    Start(kDensest, true);
    nlohmann::json dump = Run("wait 1.2");
    // Panel 1 is the board, and seven tiles confirm that the level is the one Board() lists.
    ASSERT_EQ(dump["panel"], 1);
    ASSERT_EQ(dump["wheel"].size(), 7u);
    Check(dump, Board());

    const std::string word = FixturePack().data[kDensest - 1].stringData[0];
    // The second spelling finds the word already taken, which brings up the tip. The wait is short
    // so that the tip still shows in the dump.
    dump = Run("spell " + word + "\nspell " + word + "\nwait 0.3");
    ASSERT_NE(dump["tip"], "");
    Check(dump, Board());
}

TEST_P(ScreenShapes, TheSettingsPopupAndItsLanguageList) {
    Start(kDensest, true);
    nlohmann::json dump = Run("wait 1.2\nclick settings\nwait 0.8");
    ASSERT_EQ(dump["popups"], nlohmann::json::array({1}));
    Check(dump, {"settings/sound", "settings/music", "settings/close"});
    // The dump leaves out controls covered by a popup. Check relies on this, or the board's
    // buttons would be reported as overlapping the popup's.
    EXPECT_FALSE(dump["controls"].contains("shuffle")) << "the board is pressable under the popup";

    // The list has no name to click while it is closed, so its caption is pressed by position. All
    // twelve languages must then be pressable in every window.
    const Vec2 caption = game->ui().settings.language->Caption().node->WorldPosition();
    dump = Run("down " + std::to_string(caption.x) + " " + std::to_string(caption.y) +
               "\nup\nwait 0.3");
    std::vector<std::string> languages;
    for (int k = 0; k < 12; ++k) {
        languages.push_back("settings/language/" + std::to_string(k));
    }
    Check(dump, languages);
}

TEST_P(ScreenShapes, TheGuide) {
    // Without the stored mark the guide opens by itself, so the script only has to wait.
    Start(kDensest, false);
    const nlohmann::json dump = Run("wait 1.2");
    ASSERT_EQ(dump["popups"], nlohmann::json::array({4}));
    Check(dump, {"guide/next", "guide/close"});
}

TEST_P(ScreenShapes, EveryOtherPopupOverTheBoard) {
    // Each popup with the controls it must offer. Loading has none, but its texts and anything
    // pressable in the dump are still checked.
    const std::pair<PopupId, std::vector<std::string>> popups[] = {
        {PopupId::MapBack, {"mapback/quit", "mapback/close"}},
        {PopupId::Win, {"win/next"}},
        {PopupId::FreeOffer, {"free/watch", "free/close"}},
        {PopupId::Translate, {"translate/close"}},
        {PopupId::Loading, {}},
        {PopupId::Rate, {"rate/rate", "rate/close"}},
    };
    Start(kDensest, true);
    Run("wait 1.2");
    for (const auto& [popup, names] : popups) {
        SCOPED_TRACE(ToIndex(popup));
        UI::ShowPopup(popup);
        const nlohmann::json dump = Run("wait 0.8");
        ASSERT_EQ(dump["popups"], nlohmann::json::array({ToIndex(popup)}));
        Check(dump, names);
        EXPECT_FALSE(dump["controls"].contains("hint")) << "the board is pressable under it";
        // Clears the popups before the next round, whose assertion expects exactly one in the
        // list.
        game->ui().ui.setDefaulPopups();
    }
}

// The fixture's CAT has two senses, 124 letters: with a long translation below them, or the
// failure line and its retry, or alone in English, nothing is cut.
TEST_P(ScreenShapes, TheTranslationPopupWithATwoSenseDefinition) {
    Start(kDensest, true);
    Run("wait 1.2");
    const struct {
        std::string language;
        std::string web;
        std::vector<std::string> controls;
    } cases[] = {
        {"fr",
         R"(web ok [[["une très longue traduction qui ne tient pas sur une ligne","cat"]]])",
         {"translate/close"}},
        {"fr", "web fail Could not resolve host", {"translate/close", "translate/retry"}},
        {"en", "web off", {"translate/close"}},
    };
    // The language is set before the lookup, and the case's web line runs after it, ahead of the
    // wait, so the answer or the failure is on screen when the dump is taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.web);
        game->settings().transTo = c.language;
        game->translate().Lookup("CAT");
        UI::ShowPopup(PopupId::Translate);
        const nlohmann::json dump = Run(c.web + "\nwait 0.8");
        ASSERT_EQ(dump["popups"], nlohmann::json::array({ToIndex(PopupId::Translate)}));
        // The fallback line is short and would fit anyway; the check for cut text means something
        // only with the real definition.
        ASSERT_NE(dump["translate"]["definition"], "No definition for this word");
        Check(dump, c.controls);
        EXPECT_EQ(dump["clipped"], nlohmann::json::array());
        game->ui().ui.setDefaulPopups();
    }
}

TEST_P(ScreenShapes, TheJarWithItsFoundWords) {
    Start(kDensest, true);
    // Four words are spelled before the jar is opened, and each must have its own entry,
    // jar/word/0 to jar/word/3.
    const nlohmann::json dump = Run(
        "wait 1.2\nspell DEF\nspell EDH\nspell DIFF\nspell FIEF\nwait 0.5\nclick jar\nwait 0.8");
    ASSERT_EQ(dump["popups"], nlohmann::json::array({ToIndex(PopupId::BonusJar)}));
    Check(dump, {"jar/close", "jar/word/0", "jar/word/1", "jar/word/2", "jar/word/3"});
    EXPECT_EQ(dump["clipped"], nlohmann::json::array());
}

TEST_P(ScreenShapes, TheMapWithItsFirstChapterOpen) {
    Start(0, false);
    nlohmann::json dump = Run("wait 1\nclick chapter/1\nwait 0.8");
    // Panel 0 is the map. The opened chapter must show its first levels without any scrolling by
    // the script.
    ASSERT_EQ(dump["panel"], 0);
    Check(dump, {"chapter/1", "level/1", "level/2", "stats"});
}

TEST_P(ScreenShapes, TheRecordOverTheMap) {
    Start(0, true);
    const nlohmann::json dump = Run("wait 1\nclick stats\nwait 0.8");
    ASSERT_EQ(dump["popups"], nlohmann::json::array({ToIndex(PopupId::Stats)}));
    Check(dump, {"stats/close"});
    EXPECT_EQ(dump["clipped"], nlohmann::json::array());
    EXPECT_FALSE(dump["controls"].contains("chapter/1")) << "the map is pressable under it";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapes,
                         ::testing::Values(Vec2{540, 960}, Vec2{1080, 1920}, Vec2{1080, 2340},
                                           Vec2{1536, 2048}, Vec2{1280, 720}, Vec2{1920, 1080},
                                           Vec2{960, 540}, Vec2{2560, 1080}, Vec2{800, 600},
                                           Vec2{3840, 2160}, Vec2{1296, 540}, Vec2{540, 1188}),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                             // Gives names such as 540x960, made of letters and digits only, as
                             // GoogleTest requires of a parameter's name.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// A window that changes shape re-lays the board in the next frame: on its side the wheel
// takes the right half, upright it comes back to the middle where it was.
TEST(WindowResize, TheBoardFollowsTheWindowsShapeAtOnce) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1);
    setup.levels = FixturePack();
    setup.openLevel = kDensest;
    Game game(std::move(setup));
    std::ostringstream out;
    ScriptRunner runner(game, out);
    auto controls = [&](const std::string& script) {
        out.str("");
        std::istringstream in(script + "\ndump\n");
        runner.Run(in, "resize.script");
        return LastDumpIn(out.str())["controls"];
    };
    const nlohmann::json upright = controls("wait 1.2");
    // A reference to the camera's own size, so assigning to it is the resize itself; nothing else
    // tells the game about it.
    Vec2& screen = game.runtime().camera.screenSize;
    for (const Vec2 wide : {Vec2{1920, 1080}, Vec2{2560, 1080}}) {
        screen = wide;
        // A single frame, so a layout that needed longer to settle would fail.
        const nlohmann::json onSide = controls("frames 1");
        for (int k = 0; k < 7; ++k) {
            const auto& tile = onSide["tile/" + std::to_string(k)];
            // A control is stored as x, y, width and height: the left edge must be past the middle
            // and the right edge inside the window.
            EXPECT_GT(tile[0].get<float>(), wide.x / 2) << k;
            EXPECT_LT(tile[0].get<float>() + tile[2].get<float>(), wide.x) << k;
        }
        EXPECT_LT(onSide["settings"][1].get<float>(), wide.y / 4);
        // The right edge of the last slot stays in the left half, clear of the wheel.
        EXPECT_LT(onSide["slot/11"][0].get<float>() + onSide["slot/11"][2].get<float>(),
                  wide.x / 2);
    }
    screen = {540, 960};
    // Compared without tolerance, so every control must come back to the very same numbers after
    // two other shapes, with no drift left over.
    EXPECT_EQ(controls("frames 1"), upright);
}
