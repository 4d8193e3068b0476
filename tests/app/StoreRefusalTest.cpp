#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/Dumps.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// A game on the real store while the disk is full: it plays on, says so once on the
// board's tip, and saves everything once the disk has room again. The tip outlasts the
// move's own, whether the move's tip comes before its write or after it.
TEST(StoreRefusal, AFullDiskKeepsTheGamePlayingAndShowsOneTip) {
    struct Move {
        const char* name;
        std::string script;
    };
    const Move moves[] = {
        {"a bonus word", "spell TAC\n"},
        {"a video's coins", "click freecoins\nwait 0.6\nclick free/watch\nwait 2.85\n"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        TempDir dir{"lw-refusal"};
        const auto file = dir.path / "progress.db";
        auto opened = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("fop", 1); // not the first run: no guide over the board

        Game::Setup setup;
        setup.store = std::move(opened.store);
        setup.levels.data.push_back(WordLevel{{"CAT", "ACT"}, {}, {"TAC"}});
        setup.levels.data.push_back(WordLevel{{"DOG", "GOD"}, {}, {}});
        setup.openLevel = 1;
        Log::Capture(true);
        int coins = 0;
        {
            Game game(std::move(setup));
            std::ostringstream out;
            ScriptRunner runner(game, out);
            const auto run = [&](const std::string& script) {
                std::istringstream in(script + "dump\n");
                runner.Run(in, "refusal");
                return LastDumpIn(out.str());
            };
            run("wait 1\n"); // the board fades in

            FileSizeLimit full(0);
            nlohmann::json dump = run(move.script);
            EXPECT_EQ(dump["tip"], "Progress not saved: disk error");
            coins = dump["coins"].get<int>();
            EXPECT_GT(coins, 0);
            EXPECT_EQ(dump["store"]["kk"], coins);

            // Still playing: the level is won and its writes read back from memory.
            dump = run("wait 1.5\nspell CAT\nspell ACT\nwait 1.5\n");
            EXPECT_EQ(dump["level"], 2);
            EXPECT_EQ(dump["store"]["lv1"], 1);
            EXPECT_EQ(dump["popups"], nlohmann::json::array({2}));
            coins = dump["coins"].get<int>();

            // Room again: the frame loop's retry saves it within five seconds.
            full.Lift();
            run("wait 5.5\n");
            const std::string logged = Log::Captured();
            EXPECT_EQ(Count(logged, "Progress not saved"), 1u) << logged;
            EXPECT_EQ(Count(logged, "Progress saved again"), 1u) << logged;
        }
        const std::string logged = Log::Captured();
        Log::Capture(false);
        EXPECT_EQ(Count(logged, "progress store"), 0u) << logged; // nothing left to the close

        auto reopened = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(reopened.store) << reopened.error;
        EXPECT_EQ(reopened.store->GetInt("lv1", -1), 1);
        EXPECT_EQ(reopened.store->GetInt("kk"), coins);
    }
}

} // namespace
