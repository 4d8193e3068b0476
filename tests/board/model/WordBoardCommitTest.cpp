// What each move of the board commits to the store at once: one event, one commit.
#include "board/WordBoard.h"
#include "content/Letters.h"
#include "platform/CalendarDate.h"
#include "platform/MemoryKeyValueStore.h"
#include "progress/DatabaseManager.h"
#include "support/CommitLog.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using Keys = std::set<std::string>;
using Commit = CommitLog::Commit;

class WordBoardCommitTest : public ::testing::Test {
protected:
    WordBoardCommitTest() { levels.data.resize(16, WordLevel{{"CAT"}, {}, {}}); }

    void Start(int level, std::vector<std::string> answers, std::vector<std::string> extra = {}) {
        rules.LevelToLoad = level;
        rules.Start(WordLevel{std::move(answers), {}, std::move(extra)});
        store.commits.clear();
    }
    // The commits one word made.
    std::vector<Commit> Spell(const std::string& word) {
        store.commits.clear();
        for (char16_t letter : ToLetters(word)) {
            rules.Select(letter);
        }
        rules.Judge();
        return store.commits;
    }

    CommitLog store;
    LevelDataBase levels;
    DatabaseManager progress{store, levels};
    Calendar calendar;
    WordBoard rules{progress, store, calendar};
};

TEST_F(WordBoardCommitTest, EachWordCommitsWhatItChangesTogether) {
    Start(5, {"CAT", "ACT", "TACO"}, {"COAT"});
    // A bonus word and its coins, with the record it starts and the day it counts; an
    // answer and its count; the coin word with its coins.
    EXPECT_EQ(Spell("COAT"),
              (std::vector<Commit>{{Keys{"stringbn5", "kk", "statlevels", "statwords", "statbonus",
                                         "statdays", "statlastday"},
                                    false}}));
    EXPECT_EQ(Spell("CAT"), (std::vector<Commit>{{Keys{"found5", "statwords"}, false}}));
    EXPECT_EQ(Spell("COAT"), std::vector<Commit>{}); // known: nothing written
    // The last answer is the coin word and wins: the find, its coins, the pass, the next
    // level, the end of the level's progress and the counts in one durable commit.
    EXPECT_EQ(Spell("ACT"), (std::vector<Commit>{{Keys{"found5", "statwords"}, false}}));
    EXPECT_EQ(Spell("TACO"), (std::vector<Commit>{{Keys{"found5", "statwords", "bnw5", "kk", "lv5",
                                                        "lv6", "lastlevel", "cells5", "statlevels"},
                                                   true}}));
}

TEST_F(WordBoardCommitTest, AChapterRewardCommitsWithItsWin) {
    Start(8, {"CAT"});
    EXPECT_EQ(Spell("CAT"),
              (std::vector<Commit>{
                  {Keys{"found8", "rw8", "kk", "lv8", "lv9", "lastlevel", "cells8", "statlevels",
                        "statwords", "statbonus", "statdays", "statlastday"},
                   true}}));
}

TEST_F(WordBoardCommitTest, ABoughtHintCommitsItsPriceAndLetterDurably) {
    Start(2, {"CAT", "DOG"});
    progress.SetPlayerCoin(300);
    store.commits.clear();
    rules.BuyHint();
    EXPECT_EQ(
        store.commits,
        (std::vector<Commit>{
            {Keys{"kk", "cells2", "stathints", "statlevels", "statwords", "statbonus"}, true}}));
    // A free hint is not paid for here: its video's reward makes it durable.
    store.commits.clear();
    rules.Hint();
    EXPECT_EQ(store.commits, (std::vector<Commit>{{Keys{"cells2", "stathints"}, false}}));
}

} // namespace
