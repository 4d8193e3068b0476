// The daily puzzle's record: the streak as days pass, what a win pays, a clock set back, and
// which pool entry a day plays.
#include "progress/DailyProgress.h"

#include "content/DailyPool.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace {
constexpr int kDay = 20812; // 2026-12-25
} // namespace

// The pay is 50 plus 10 for each day of the streak before the win, held at 100: a streak of 4
// gives 90, 5 gives 100, and 30 would give 350 but stays at 100. PayFor, asked before the win,
// must agree with what RecordWin then returns.
TEST(DailyProgressTest, AWinPaysTheBaseAndTenADayOfTheStreakStandingBeforeItUpToAHundred) {
    const struct {
        int streakBefore;
        int pay;
    } cases[] = {{0, 50}, {1, 60}, {4, 90}, {5, 100}, {6, 100}, {30, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.streakBefore);
        MemoryKeyValueStore store;
        DailyProgress daily(store);
        for (int k = 0; k < c.streakBefore; ++k) {
            // The run ends the day before kDay: a streak of 4 wins kDay - 4 to kDay - 1, which
            // leaves kDay itself still to be won.
            daily.RecordWin(kDay - c.streakBefore + k);
        }
        EXPECT_EQ(daily.CurrentStreak(kDay), c.streakBefore);
        EXPECT_EQ(daily.PayFor(kDay), c.pay);
        EXPECT_EQ(daily.RecordWin(kDay), c.pay);
        EXPECT_EQ(daily.CurrentStreak(kDay), c.streakBefore + 1);
    }
}

TEST(DailyProgressTest, TheStreakRunsOverDaysWonInARowAndAMissedDayEndsIt) {
    MemoryKeyValueStore store;
    DailyProgress daily(store);
    EXPECT_EQ(daily.CurrentStreak(kDay), 0);
    for (int k = 0; k < 3; ++k) {
        daily.RecordWin(kDay + k);
    }
    EXPECT_EQ(daily.CurrentStreak(kDay + 2), 3);
    EXPECT_EQ(daily.CurrentStreak(kDay + 3), 3) << "the next day's puzzle can still keep it";
    EXPECT_EQ(daily.CurrentStreak(kDay + 4), 0) << "a day was missed";
    // The lapsed streak adds nothing to the pay, and the win starts a new run at 1 while the best
    // stays at 3.
    EXPECT_EQ(daily.RecordWin(kDay + 4), 50);
    EXPECT_EQ(daily.CurrentStreak(kDay + 4), 1);
    EXPECT_EQ(daily.BestStreak(), 3);
    EXPECT_EQ(store.GetInt("dailylast"), kDay + 4);
    EXPECT_EQ(store.GetInt("dailystreak"), 1);
    EXPECT_EQ(store.GetInt("dailybest"), 3);
}

TEST(DailyProgressTest, AClockSetBackNeverPaysADayTwiceNorBreaksTheStreak) {
    MemoryKeyValueStore store;
    DailyProgress daily(store);
    for (int k = 0; k < 3; ++k) {
        daily.RecordWin(kDay + k);
    }
    // Back to a day already won: nothing more.
    EXPECT_TRUE(daily.IsDone(kDay + 1));
    EXPECT_EQ(daily.RecordWin(kDay + 1), 0);
    EXPECT_EQ(daily.CurrentStreak(kDay + 1), 3);
    // Back to a day never played: the base once, and the streak as it was.
    EXPECT_EQ(daily.CurrentStreak(kDay - 5), 3);
    // This pays 50, not 80, and must leave dailylast alone: moved back to kDay - 5, it would cut
    // the run that ends at kDay + 2. The 0 that follows shows that a day won outside the run is
    // remembered too.
    EXPECT_EQ(daily.RecordWin(kDay - 5), 50);
    EXPECT_EQ(daily.RecordWin(kDay - 5), 0);
    EXPECT_EQ(store.GetInt("dailylast"), kDay + 2);
    EXPECT_EQ(store.GetInt("dailystreak"), 3);
    // The clock put right, the streak goes on.
    EXPECT_EQ(daily.RecordWin(kDay + 3), 80);
    // The 80 just paid is 50 plus 10 for each of 3 days, since kDay + 3 comes straight after
    // dailylast.
    EXPECT_EQ(daily.CurrentStreak(kDay + 3), 4);
    EXPECT_EQ(daily.BestStreak(), 4);
}

TEST(DailyPoolTest, ADayPlaysItsNumberModuloThePoolsSizeCountingDaysBefore1970Too) {
    const struct {
        int day;
        int entry;
    } cases[] = {{0, 0}, {4, 4}, {7, 2}, {kDay, 2}, {-1, 4}, {-5, 0}, {-6, 4}, {2932896, 1}};
    for (const auto& c : cases) {
        // Days before 1970 must also land in 0 to 4: C++ gives -6 % 5 as -1, and adding 5 makes
        // that entry 4.
        EXPECT_EQ(DailyPool::EntryFor(c.day, 5), c.entry) << c.day;
    }
}

TEST(DailyPoolTest, AMissingOrBrokenPoolOffersNoPuzzleAndSaysWhy) {
    for (const char* path : {"", "/nonexistent/daily.json", LW_SOURCE_DIR "/README.md"}) {
        SCOPED_TRACE(path);
        DailyPool pool(path);
        EXPECT_TRUE(pool.Available()) << "nothing is read before a puzzle is asked for";
        EXPECT_FALSE(pool.PuzzleFor(kDay));
        // The failed request is what turns Available false, so a caller learns of a bad pool only
        // after asking for a puzzle.
        EXPECT_FALSE(pool.Available());
        EXPECT_FALSE(pool.Fault().empty());
    }
    DailyPool pool(LW_SOURCE_DIR "/tests/fixtures/daily.json");
    const auto puzzle = pool.PuzzleFor(kDay);
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->stringData.back(), "HUMBUG");
    EXPECT_TRUE(pool.Available());
}
