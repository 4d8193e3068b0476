// The level map under a desktop player's hands: the mouse wheel and the paging keys scroll
// the list, its window of rows keeping up, and the map opens on the chapter last played.
#include "app/Game.h"
#include "app/MapLayout.h"
#include "app/ScriptRunner.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ScrollView.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
// Sends wheel, key and click lines to a running game and compares the live list's scroll offset
// with the rows reported in the dump. Offsets are in world units and grow down the list, from 0 at
// the top to End at the bottom; a row takes 1.2 of them. Begin has to run before Run, Offset or
// End, which all use the game it builds, and calling it again swaps in a new game over a new
// store, so a test can loop over its cases.
constexpr float kRow = 1.2f;

class MapScrollTest : public ::testing::Test {
protected:
    void Begin(int lastLevel, Vec2 screen = {540, 960}) {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        // Zero leaves the key out of the store, so that case covers a player who has not played
        // yet.
        if (lastLevel > 0) {
            setup.store->SetInt("lastlevel", lastLevel);
        }
        setup.levels = LongFixturePack(1200);
        setup.screenSize = screen;
        game = std::make_unique<Game>(std::move(setup));
        runner = std::make_unique<ScriptRunner>(*game, out);
    }
    nlohmann::json Run(const std::string& script) {
        out.str("");
        std::istringstream in(script + "\ndump\n");
        runner->Run(in, "map.script");
        return LastDumpIn(out.str());
    }
    float Offset() const { return game->map().scroll->AnchoredY(); }
    float End() const { return game->map().scroll->MaxAnchoredY(); }

    // The shown rows are consecutive chapters and include `chapter`.
    static void ExpectShows(const nlohmann::json& dump, int chapter) {
        const auto& rows = dump["chapters"];
        // Guards the read of rows[0] below; a failure here leaves only this helper, and the
        // calling test goes on.
        ASSERT_FALSE(rows.empty());
        bool found = false;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k]["chapter"], rows[0]["chapter"].get<int>() + static_cast<int>(k));
            found = found || rows[k]["chapter"] == chapter;
        }
        EXPECT_TRUE(found) << "chapter " << chapter << " is not shown: " << rows;
    }

    std::ostringstream out;
    std::unique_ptr<Game> game;
    std::unique_ptr<ScriptRunner> runner;
};
} // namespace

TEST_F(MapScrollTest, TheWheelAndThePagingKeysScrollTheListAndItsRowsFollow) {
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}}) {
        SCOPED_TRACE(screen.x);
        Begin(0, screen);
        // A page is the view's height less one row, so a row stays in sight across the jump. It
        // depends on the screen, so it is worked out after Begin.
        const float page = game->map().scroll->viewportSize.y - kRow;
        Run("wait 1");
        EXPECT_FLOAT_EQ(Offset(), 0);
        // A negative turn goes down, one row a step: -3 gives 3.6, then 1 gives 2.4, and 5 more
        // would give -3.6 but stops at 0.
        Run("wheel -3");
        EXPECT_NEAR(Offset(), 3 * kRow, 1e-4);
        Run("wheel 1");
        EXPECT_NEAR(Offset(), 2 * kRow, 1e-4);
        Run("wheel 5"); // not past the top
        EXPECT_FLOAT_EQ(Offset(), 0);
        Run("key pagedown\nkey pagedown");
        EXPECT_NEAR(Offset(), 2 * page, 1e-3);
        Run("key pageup");
        EXPECT_NEAR(Offset(), page, 1e-3);

        nlohmann::json dump = Run("key end\nframes 2");
        EXPECT_FLOAT_EQ(Offset(), End());
        ExpectShows(dump, static_cast<int>(game->levels().data.size()) / 8);
        dump = Run("key home\nframes 2");
        EXPECT_FLOAT_EQ(Offset(), 0);
        ExpectShows(dump, 1);
        dump = Run("click chapter/1\nwait 0.8");
        EXPECT_TRUE(dump["controls"].contains("level/1"));
    }
}

TEST_F(MapScrollTest, NothingScrollsUnderAPopupOrOnTheBoard) {
    Begin(0);
    // The offset starts at 0, so only downward moves could show a leak; both lines therefore
    // scroll down.
    Run("wait 1\nkey back\nwait 0.6\nwheel -3\nkey end");
    EXPECT_FLOAT_EQ(Offset(), 0);
    Run("click mapback/close\nwait 0.6\nclick chapter/1\nwait 0.8\nclick level/1\nwait 1.2");
    Run("wheel -3\nkey end");
    EXPECT_FLOAT_EQ(Offset(), 0);
}

TEST_F(MapScrollTest, TheMapOpensOnTheChapterOfTheLevelLastPlayed) {
    // Eight levels make a chapter, counted from 1: level 8 gives (8 - 1) / 8 + 1 = 1, level 9
    // gives 2, and level 1200 gives 150.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {8, 1}, {9, 2}, {20, 3}, {1200, 150}};
    for (const auto& [lastLevel, chapter] : cases) {
        SCOPED_TRACE(lastLevel);
        Begin(lastLevel);
        const nlohmann::json dump = Run("wait 1");
        ASSERT_FALSE(dump["chapters"].empty());
        const int top = dump["chapters"][0]["chapter"];
        // On the top row, unless the list's end keeps it lower in the view.
        if (chapter * kRow < End()) {
            EXPECT_EQ(top, chapter);
        }
        ExpectShows(dump, chapter);
        EXPECT_TRUE(dump["controls"].contains("chapter/" + std::to_string(chapter)));
    }
}
