// The ways out of every state a player can reach: a won board always reaches its popup, a
// wait for a video always ends, and an unfinished level keeps what was found and paid for.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "platform/Button.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
class GameFlow : public ::testing::Test {
protected:
    // A game on the fixture pack, past its first run, on the board of `level`; `store`
    // carries what an earlier run of the game left.
    void Launch(int level, std::function<void(Game::Setup&)> prepare = {},
                std::unique_ptr<MemoryKeyValueStore> store = {}) {
        runner.reset();
        game.reset(); // one game at a time: each sets the controllers' static instances
        Game::Setup setup;
        setup.store = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
        setup.store->SetInt("fop", 1);
        setup.levels = FixturePack();
        if (prepare) {
            prepare(setup);
        }
        game = std::make_unique<Game>(std::move(setup));
        runner = std::make_unique<ScriptRunner>(*game, out);
        game->OpenBoard(level);
        Run("wait 1");
    }
    // What the store holds now, as a new run of the game would find it.
    std::unique_ptr<MemoryKeyValueStore> StoreLeft() {
        return std::make_unique<MemoryKeyValueStore>(
            dynamic_cast<const MemoryKeyValueStore&>(*game->runtime().store));
    }
    nlohmann::json Run(const std::string& script) {
        std::istringstream in(script + "\ndump\n");
        runner->Run(in, "flow");
        return LastDumpIn(out.str());
    }
    std::ostringstream out;
    std::unique_ptr<Game> game;
    std::unique_ptr<ScriptRunner> runner;
};
} // namespace

TEST_F(GameFlow, APopupOpenedOverAWonBoardLetsTheWinPopupOpenOnceItCloses) {
    // The back key opens the settings; a tap on a found word its translation.
    for (const char* interruption : {"key back", "click slot/0"}) {
        SCOPED_TRACE(interruption);
        Launch(1);
        nlohmann::json dump = Run(SpellAnswers(1) + "wait 0.3\n" + interruption + "\nwait 2");
        ASSERT_EQ(dump["popups"].size(), 1u);
        EXPECT_NE(dump["popups"][0], 2);
        dump = Run("key back\nwait 2");
        EXPECT_EQ(dump["popups"], nlohmann::json::array({2}));
        dump = Run("click win/next\nwait 1.2");
        EXPECT_EQ(dump["popups"], nlohmann::json::array());
        EXPECT_EQ(dump["level"], 2);
        EXPECT_EQ(dump["receiver"], true);
    }
}

TEST_F(GameFlow, LeavingForTheMapBeforeTheWinPopupKeepsTheWinAndLeavesTheMapClear) {
    Launch(1);
    nlohmann::json dump = Run(SpellAnswers(1) + "click map\nwait 2");
    EXPECT_EQ(dump["panel"], 0);
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["store"]["lv1"], 1);
    EXPECT_EQ(dump["store"]["lastlevel"], 2);

    // Back on a board before the popup was due: the new level plays, with no popup over it.
    Launch(1);
    Run(SpellAnswers(1) + "click map\nwait 0.2");
    game->OpenBoard(3);
    dump = Run("wait 2");
    EXPECT_EQ(dump["panel"], 1);
    EXPECT_EQ(dump["level"], 3);
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["receiver"], true);
}

TEST_F(GameFlow, AVideoThatNeverAnswersEndsTheWaitAfterTenSecondsOrOnTheBackKey) {
    Launch(3);
    nlohmann::json dump =
        Run("ads video off\nclick freecoins\nwait 0.6\nclick free/watch\nwait 9.5");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({3, 6})); // the offer waits beneath
    dump = Run("wait 1");
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["tip"], "Unable to load video!");
    EXPECT_EQ(dump["coins"], 0);

    // Given up on with the back key: the popup goes at once, and a video that loads later
    // neither plays nor pays.
    dump = Run("wait 2\nclick freecoins\nwait 0.6\nclick free/watch\nwait 1\nkey back\nwait 0.6");
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["tip"], "");
    dump = Run("ads video ok\nwait 12");
    EXPECT_EQ(dump["coins"], 0);
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["tip"], "");

    // The next offer is answered as usual.
    dump = Run("click freecoins\nwait 0.6\nclick free/watch\nwait 4");
    EXPECT_EQ(dump["coins"], 140);
}

TEST_F(GameFlow, WithNoVideoUnitTheOfferSaysSoAndNeverWaits) {
    Launch(3, [](Game::Setup& setup) { setup.config.videoRewardId.clear(); });
    nlohmann::json dump = Run("click freecoins\nwait 0.6\nclick free/watch\nwait 1");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({3}));
    EXPECT_EQ(game->ui().freeOffer.btn->text->text, "No video available");
    EXPECT_FALSE(game->ui().freeOffer.watch->interactable);
    dump = Run("click free/close\nwait 1");
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
}

TEST_F(GameFlow, AnUnfinishedLevelKeepsItsFindsAndPaidLettersAcrossTheMapAndARestart) {
    Launch(12, [](Game::Setup& setup) { setup.store->SetInt("kk", 300); });
    const std::vector<std::string>& answers = FixturePack().data.at(11).stringData;
    ASSERT_GE(answers.size(), 3u);
    nlohmann::json dump = Run("spell " + answers[1] + "\nclick hint\nwait 1");
    const nlohmann::json slots = dump["slots"];
    EXPECT_EQ(dump["coins"], 200);
    EXPECT_EQ(dump["store"]["found12"], answers[1] + ",");
    EXPECT_TRUE(dump["store"].contains("cells12"));

    // Over the map and back, then in a new run of the game: the same board, nothing paid again.
    dump = Run("click map\nwait 1.5");
    game->OpenBoard(12);
    dump = Run("wait 1.5");
    EXPECT_EQ(dump["slots"], slots);
    Launch(12, {}, StoreLeft());
    dump = Run("wait 0.5");
    EXPECT_EQ(dump["slots"], slots);
    EXPECT_EQ(dump["coins"], 200);

    // The win clears what was kept; the replay starts fresh.
    dump = Run(SpellAnswers(12) + "wait 2");
    EXPECT_EQ(dump["store"]["lv12"], 1);
    EXPECT_FALSE(dump["store"].contains("found12"));
    EXPECT_FALSE(dump["store"].contains("cells12"));
    game->OpenBoard(12);
    dump = Run("wait 1.5");
    for (const auto& slot : dump["slots"]) {
        EXPECT_EQ(slot["found"], false);
    }
}

TEST_F(GameFlow, WinsLeaveNoMotionRunningBehindThem) {
    Launch(1, [](Game::Setup& setup) { setup.store->SetInt("rate", 1); }); // no rating prompt
    int afterFirstWins = 0;
    for (int level = 1; level <= 50; ++level) {
        const nlohmann::json dump = Run(SpellAnswers(level) + "wait 2\nclick win/next\nwait 1.5");
        ASSERT_EQ(dump["level"], level + 1);
        if (level == 5) {
            afterFirstWins = dump["tweens"];
        } else if (level > 5) {
            EXPECT_LE(dump["tweens"], afterFirstWins) << "after the win of level " << level;
        }
    }
}
