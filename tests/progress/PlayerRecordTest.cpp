// The record's daily streaks as the daily puzzle's keys and today's date give them.
#include "progress/PlayerRecord.h"

#include "platform/CalendarDate.h"
#include "platform/MemoryKeyValueStore.h"
#include "progress/DatabaseManager.h"

#include <gtest/gtest.h>

TEST(PlayerRecord, TheStreakHoldsThroughTheDayAfterItsLastWinAndSurvivesAClockSetBack) {
    const struct {
        int today, lastDaily, streak, shown;
    } cases[] = {
        {100, 100, 4, 4},                  // won today
        {101, 100, 4, 4},                  // yesterday's win: today's can still carry it on
        {102, 100, 4, 0},                  // a day missed
        {400, 100, 4, 0}, {97, 100, 4, 4}, // the clock set back before the last win
        {100, 0, 0, 0},                    // never won
        {1, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "today " << c.today << ", last " << c.lastDaily);
        MemoryKeyValueStore store;
        const LevelDataBase levels;
        const DatabaseManager progress(store, levels);
        Calendar calendar;
        calendar.Fix(CalendarDate::FromDayNumber(c.today));
        store.SetInt("dailylast", c.lastDaily);
        store.SetInt("dailystreak", c.streak);
        EXPECT_EQ(PlayerRecord(progress, store, calendar).Streak(), c.shown);
    }
}

TEST(PlayerRecord, ReadsTheDailyKeysOnTodaysDate) {
    MemoryKeyValueStore store;
    const LevelDataBase levels;
    const DatabaseManager progress(store, levels);
    Calendar calendar;
    const PlayerRecord record(progress, store, calendar);
    EXPECT_EQ(record.Streak(), 0);
    EXPECT_EQ(record.BestStreak(), 0);

    const CalendarDate won = *CalendarDate::Parse("2026-12-24");
    store.SetInt("dailylast", won.DayNumber());
    store.SetInt("dailystreak", 3);
    store.SetInt("dailybest", 7);
    calendar.Fix(*CalendarDate::Parse("2026-12-25"));
    EXPECT_EQ(record.Streak(), 3);
    EXPECT_EQ(record.BestStreak(), 7);
    calendar.Fix(*CalendarDate::Parse("2026-12-27"));
    EXPECT_EQ(record.Streak(), 0);
    EXPECT_EQ(record.BestStreak(), 7);
}
