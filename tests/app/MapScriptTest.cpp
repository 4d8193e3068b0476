// The level map through the script runner, as a player would use it.
#include "app/Game.h"
#include "app/MapLayout.h"
#include "app/ScriptRunner.h"
#include "levelmap/ChapterController.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"
#include "ui/UI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// Plays a whole game through script lines and checks the level map, mostly in the JSON dump that
// ends each script and now and then on the live row objects. Begin must come first: it builds the
// game and its runner over the store it is given, so a test seeds its keys before handing the
// store over. Run then drives that same game, so the panel, the open chapter and the scroll
// position carry over from one call to the next.
class MapScriptTest : public ::testing::Test {
protected:
    void Begin(std::unique_ptr<IKeyValueStore> store) {
        Game::Setup setup;
        setup.store = std::move(store);
        setup.levels = LongFixturePack(1200);
        setup.recordSounds = true;
        game = std::make_unique<Game>(std::move(setup));
        runner = std::make_unique<ScriptRunner>(*game, out);
    }
    nlohmann::json Run(const std::string& script) {
        out.str("");
        // The newline ends the caller's last command, so scripts are passed without one and the
        // dump shows the state after it.
        std::istringstream in(script + "\ndump\n");
        runner->Run(in, "map.script");
        return LastDumpIn(out.str());
    }

    // Members are destroyed in reverse order, so the runner goes before the game and the stream it
    // was built on.
    std::ostringstream out;
    std::unique_ptr<Game> game;
    std::unique_ptr<ScriptRunner> runner;
};

nlohmann::json Row(int chapter, int state, bool open) {
    return {{"chapter", chapter}, {"state", state}, {"open", open}};
}
} // namespace

TEST_F(MapScriptTest, FromTheMapPlayLevelOneWinAndTheNextMapShowsOneOfEight) {
    Begin(std::make_unique<MemoryKeyValueStore>());
    nlohmann::json dump = Run("wait 0.6");
    EXPECT_EQ(dump["panel"], 0);
    ASSERT_EQ(dump["chapters"].size(), 8u);
    EXPECT_EQ(dump["chapters"][0], Row(1, 0, false));
    EXPECT_EQ(dump["chapters"][1], Row(2, -1, false));

    dump = Run("click chapter/1\nwait 0.7");
    EXPECT_EQ(dump["chapters"][0], Row(1, 0, true));
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({0}));
    EXPECT_EQ(dump["store"]["lastindex"], 0);

    // The guide greets the first game; then every answer of level 1 wins it.
    dump = Run("click level/1\nwait 1.1");
    EXPECT_EQ(dump["panel"], 1);
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["store"]["lastlevel"], 1);
    // The words are read from the dump's slots, so the test does not depend on which answers the
    // pack gives level 1.
    std::string script = "click guide/close\nwait 0.5\n";
    for (const nlohmann::json& slot : dump["slots"]) {
        script += "spell " + slot["word"].get<std::string>() + "\n";
    }
    dump = Run(script + "wait 1.5");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({2}));
    // A win stores 1 for the level and 0 for the next one, which is then open to play.
    EXPECT_EQ(dump["store"]["lv1"], 1);
    EXPECT_EQ(dump["store"]["lv2"], 0);

    // On to level 2, then the board's map button: the list is rebuilt from the store.
    dump = Run("click win/next\nwait 1.1\nclick map\nwait 1.1");
    EXPECT_EQ(dump["panel"], 0);
    EXPECT_EQ(dump["chapters"][0], Row(1, 1, false));
    const ChapterItem* first = game->map().chapters->ChapterList[0];
    EXPECT_EQ(first->comCount->text->text, "1/8");
    dump = Run("click chapter/1\nwait 0.7");
    EXPECT_EQ(game->map().chapters->ChapterList[0]->contents[1]->State, 0); // level 2 to play
}

TEST_F(MapScriptTest, ScrollDragsTheListAndClicksNeedARowOnScreen) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    store->SetInt("fop", 1);
    Begin(std::move(store));
    nlohmann::json dump = Run("wait 0.6\nscroll 6");
    // 6 units are five rows: the window starts at chapter 5, chapter 6 at the top of the view.
    EXPECT_EQ(dump["chapters"][0]["chapter"], 5);
    EXPECT_NEAR(game->map().scroll->AnchoredY(), 6, 1e-3);
    dump = Run("scroll -6");
    EXPECT_EQ(dump["chapters"][0]["chapter"], 1);
    EXPECT_EQ(dump["sounds"], nlohmann::json::array()) << "a drag taps nothing";

    // With the list back at the top, chapter 30 exists but has no row on screen, no chapter is
    // open to offer level 3, and x is no chapter number.
    for (const char* line : {"click chapter/30", "click level/3", "click chapter/x"}) {
        std::istringstream in(line);
        EXPECT_THROW(runner->Run(in, "map.script"), ScriptError) << line;
    }
    UI::LoadScene(1);
    Run("wait 1.1");
    std::istringstream in("scroll 2");
    try {
        runner->Run(in, "map.script");
        FAIL() << "scrolled the map from the board";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "map.script:1: cannot scroll: the level map is not on screen");
    }
}
