/*
 * Drives a whole game through script lines and checks its shell: the panels, the stack of popups,
 * the settings and guide popups, the view size and the artwork. Run feeds lines to the runner.
 * Dump runs one more line and parses what the runner wrote to the shared stream, while finer
 * checks read the game's layout, runtime and control registry directly. Popups take time to come
 * and go, so scripts put a wait between an action and the check on it.
 */
#include "app/ControlRegistry.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "app/UiLayout.h"
#include "art/GameArt.h"
#include "platform/ArtRegistry.h"
#include "platform/Button.h"
#include "platform/DrawPass.h"
#include "platform/Dropdown.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/UIControls.h"
#include "ui/UI.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// A whole headless game driven through script lines, with a test button on the map panel.
class UiShellTest : public ::testing::Test {
protected:
    // The button sits on the map panel, so it lies behind a popup that opens there. Script lines
    // reach controls by registry name, so it has to be registered before a line can click
    // "test/behind". The panel's tree holds the node; the fixture owns just the Button attached to
    // it.
    UiShellTest() : game(MakeSetup()), runner(game, out) {
        Node* node = game.ui().mapPanel->AddChild("behind");
        node->position = {0, -3, 0};
        node->sprite = Sprite{"button/pill", {1.5f, 0.6f}, false, true};
        behind = std::make_unique<Button>(game.controlRouter(), node);
        behind->onClick += [this] { ++behindClicks; };
        game.controls().Add("test/behind", node);
    }
    // The button was built on the game's control router, so it is released while the game still
    // exists.
    ~UiShellTest() override { behind.reset(); }

    // Static because the constructor's initialiser list calls it before the members exist. The
    // in-memory store gives each test its own saved values, so nothing one test stores reaches the
    // next.
    static Game::Setup MakeSetup() {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.recordSounds = true;
        return setup;
    }
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "test.script");
    }
    // Empties the stream first: text left from an earlier dump would put two documents in it, and
    // the parse would throw.
    nlohmann::json Dump() {
        out.str("");
        Run("dump");
        return nlohmann::json::parse(out.str());
    }

    // Declaration order matters here: the runner is built from the game and the stream, so both
    // must come before it, and they outlive it on destruction.
    std::ostringstream out;
    Game game;
    ScriptRunner runner;
    std::unique_ptr<Button> behind;
    int behindClicks = 0;
};
} // namespace

TEST_F(UiShellTest, TheShellStartsOnTheMapAndTheBackKeyWorksOnBothPanels) {
    nlohmann::json dump = Dump();
    EXPECT_EQ(dump["panel"], 0);
    EXPECT_EQ(dump["popups"], nlohmann::json::array());

    // On the map the back key opens popup 0; on the board, further down, the same key opens popup
    // 1.
    Run("wait 0.6\nkey back\nwait 0.5");
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array({0}));
    Run("click mapback/close\nwait 0.5");
    dump = Dump();
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({1})); // the button's click

    game.runtime().store->SetInt("fop", 1); // not the first run: no guide over the board
    UI::LoadScene(1);
    Run("wait 1.1\nkey back\nwait 0.5");
    dump = Dump();
    EXPECT_EQ(dump["panel"], 1);
    EXPECT_EQ(dump["popups"], nlohmann::json::array({1}));
    Run("click settings/close\nwait 0.5");
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());
}

TEST_F(UiShellTest, ClicksGoThroughTheRealPointerAndStopAtTheBlocker) {
    Run("click test/behind");
    EXPECT_EQ(behindClicks, 1);

    UI::ShowPopup(PopupId::Settings);
    // The click line still succeeds while the popup is open. The press lands on what covers the
    // button, so the count stays at 1 until the popup is closed.
    Run("wait 0.5\nclick test/behind");
    EXPECT_EQ(behindClicks, 1);

    // A language is two presses: the caption opens the list, then the option.
    Run("click settings/language/4");
    EXPECT_EQ(game.ui().settings.language->value(), 4);
    EXPECT_FALSE(game.ui().settings.language->IsExpanded());
    Run("click settings/close\nwait 0.5\nclick test/behind");
    EXPECT_EQ(behindClicks, 2);
}

TEST_F(UiShellTest, TheGuidePagesThroughItsClicksAndRemembersThePage) {
    UI::ShowPopup(PopupId::Guide);
    Run("wait 0.5\nclick guide/next\nclick guide/next");
    // Pages count from 0: two presses of next lead to 2, and previous goes back to 1. Closing
    // keeps that index, so the guide reopens on page 1, where both arrows show because there is a
    // page on either side.
    GuidePopup& guide = game.ui().guide;
    EXPECT_EQ(guide.index, 2);
    EXPECT_EQ(guide.icon->sprite->image, "guide/hint-costs");
    EXPECT_EQ(guide.caption->text->text, "Hints reveal a letter for coins.");
    Run("click guide/previous\nclick guide/close\nwait 0.5");
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());
    UI::ShowPopup(PopupId::Guide);
    Run("wait 0.5");
    EXPECT_EQ(guide.index, 1);
    EXPECT_TRUE(guide.previous->active);
    EXPECT_TRUE(guide.next->active);
}

TEST_F(UiShellTest, TurningTheDeviceResizesTheView) {
    Run("orientation 3");
    EXPECT_EQ(game.runtime().camera.screenSize, (Vec2{960, 540}));
    // The view keeps the shape of the screen: 9.6 / 5.4 is the same ratio as 960 / 540.
    EXPECT_NEAR(UI::ScreenWidth, 9.6f, 1e-4);
    EXPECT_NEAR(UI::ScreenHeight, 5.4f, 1e-4);
    Run("orientation 2");
    EXPECT_EQ(game.runtime().camera.screenSize, (Vec2{540, 960}));
    // 8.53333 is 4.8 * 960 / 540. On this narrow screen, that half height makes the half width
    // 4.8.
    EXPECT_NEAR(game.runtime().camera.orthographicSize, 8.53333f, 1e-4);
    Run("orientation 1");
    EXPECT_NEAR(game.runtime().camera.orthographicSize, 4.8f, 1e-4);
}

TEST_F(UiShellTest, UnknownControlsAndOrientationsStopTheRun) {
    const std::pair<std::string, std::string> cases[] = {
        {"click", "test.script:1: 'click' takes 1 argument"},
        {"orientation 5", "test.script:1: 'orientation' takes 1, 2, 3 or 4, not '5'"},
        {"orientation up", "test.script:1: 'orientation' needs a number, not 'up'"},
    };
    // Each case gets a fresh stream, so the line number in its message is 1. A run that returns
    // without throwing is a failure in itself, since the check on the message would otherwise be
    // skipped.
    for (const auto& [script, message] : cases) {
        std::istringstream in(script);
        try {
            runner.Run(in, "test.script");
            ADD_FAILURE() << "no error for: " << script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    // An unknown control's message names, in one line and in order, what a click takes now.
    for (const std::string name : {"nowhere", "settings/language/12"}) {
        // The second name has the form of a real language option but lies one past the last, 11.
        std::istringstream in("click " + name);
        try {
            runner.Run(in, "test.script");
            ADD_FAILURE() << "no error for: " << name;
        } catch (const ScriptError& error) {
            const std::string what = error.what();
            // Searching backwards from position 0 can match just at the start, so this asks
            // whether the message begins with the text.
            EXPECT_EQ(what.rfind("test.script:1: unknown control '" + name +
                                     "' (controls now: daily, free/close, free/watch, freecoins, ",
                                 0),
                      0u)
                << what;
            // Numbered options are listed by value: plain text order would put 10 and 11 before 9.
            EXPECT_NE(what.find(", settings/language/9, settings/language/10, "
                                "settings/language/11, settings/music, settings/sound, "),
                      std::string::npos)
                << what;
            EXPECT_EQ(what.find('\n'), std::string::npos);
        }
    }
    // Every name the runner knows leads to a node.
    for (const std::string& name : game.controls().Names()) {
        // The lookup result is dereferenced on the next line, so a missing name has to end the
        // test here.
        ASSERT_TRUE(game.controls().Find(name)) << name;
        EXPECT_NE(game.controls().Find(name)->node, nullptr) << name;
    }
}

namespace {
// Visits a node before its children and skips the whole subtree of an inactive one. A child that
// is itself active but sits under a hidden parent is therefore not visited.
void Walk(const Node& node, const std::function<void(const Node&)>& visit) {
    if (!node.active) {
        return;
    }
    visit(node);
    for (const auto& child : node.Children()) {
        Walk(*child, visit);
    }
}
} // namespace

TEST_F(UiShellTest, EveryPictureOfTheShellIsArtTheGameDraws) {
    ArtRegistry art;
    GameArt::AddTo(art);
    UiLayout& layout = game.ui();
    std::vector<std::string> images;
    // Unlike Walk, this goes into inactive nodes too, so pictures on hidden popups are checked as
    // well. It is a std::function because the lambda has to call itself by name.
    std::function<void(const Node&)> collect = [&](const Node& node) {
        if (node.sprite) {
            images.push_back(node.sprite->image);
        }
        for (const auto& child : node.Children()) {
            collect(*child);
        }
    };
    collect(*layout.shell);
    // These sprites are kept in lists beside the tree, so the walk above does not reach one that
    // no node is showing at the moment.
    for (const Sprite& page : layout.guide.tuts) {
        images.push_back(page.image);
    }
    for (const Sprite& dot : layout.guide.nodeSprites) {
        images.push_back(dot.image);
    }
    // These lists hold image names rather than sprites, so they are copied over whole.
    for (const auto* pair : {&layout.settings.soundSprites, &layout.settings.musicSprites,
                             &layout.win.markerSprites, &layout.freeOffer.iconSprites}) {
        images.insert(images.end(), pair->begin(), pair->end());
    }
    for (const std::string& image : images) {
        if (image == DrawPass::kClipImage) {
            continue; // the draw pass's own: it clips, it is not painted
        }
        EXPECT_TRUE(art.Has(image)) << image;
    }
}

TEST_F(UiShellTest, ShownPopupsFitTheDesignViewAndKeepTheirControlsApart) {
    UiLayout& layout = game.ui();
    for (std::size_t k = 0; k < layout.popups.size(); ++k) {
        SCOPED_TRACE("popup " + std::to_string(k));
        Popup& popup = *layout.popups[k];
        // Puts the popup straight into its final pose instead of playing its entrance, so no time
        // has to pass before measuring.
        popup.node->active = true;
        popup.node->position = popup.ShowPosition();
        popup.node->scale = popup.ShowScale();
        std::vector<Vec2> controls;
        Walk(*popup.node, [&](const Node& node) {
            if (node.sprite && (node.name == "panel" || node.name == "header")) {
                const Vec2 at = node.WorldPosition();
                const Vec2 half = node.sprite->size * 0.5f;
                // The design view is 5.4 by 9.6 around the origin, so 2.7 and 4.8 are its half
                // sizes. The small allowance lets a centred panel exactly 5.4 wide pass despite
                // float rounding.
                EXPECT_LE(std::abs(at.x) + half.x, 2.7f + 1e-4f) << node.name;
                EXPECT_LE(std::abs(at.y) + half.y, 4.8f + 1e-4f) << node.name;
            }
            // Picks out the nodes that have a control on the router. Walk has already left out the
            // hidden ones, so just what the player could press is compared.
            if (game.controlRouter().ControlOf(&node) != nullptr) {
                controls.push_back(node.WorldPosition());
            }
        });
        for (std::size_t a = 0; a < controls.size(); ++a) {
            // Keeps a control's centre 0.45 inside the edge: at most 2.25 sideways and 4.35 up or
            // down.
            EXPECT_LE(std::abs(controls[a].x), 2.7f - 0.45f);
            EXPECT_LE(std::abs(controls[a].y), 4.8f - 0.45f);
            // Starting after a compares each pair once and no control with itself.
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                EXPECT_GE(Distance(controls[a], controls[b]), 0.45f) << a << " and " << b;
            }
        }
        popup.node->active = false;
    }
}
