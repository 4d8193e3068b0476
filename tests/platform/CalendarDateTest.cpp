/*
 * Checks CalendarDate in both directions: text to date and back, and date to day number and back,
 * with day 0 at 1970-01-01. The last test covers Calendar, whose Today follows the clock until Fix
 * sets a day.
 */
#include "platform/CalendarDate.h"

#include <gtest/gtest.h>

TEST(CalendarDate, ReadsOnlyRealDaysWrittenInFull) {
    const struct {
        const char* text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"2026-12-25", CalendarDate{2026, 12, 25}},
        {"2028-02-29", CalendarDate{2028, 2, 29}},
        {"0001-01-01", CalendarDate{1, 1, 1}},
        {"9999-12-31", CalendarDate{9999, 12, 31}},
        {"2027-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2026-1-1", std::nullopt},
        {"2026-01-01x", std::nullopt},
        {"+026-01-01", std::nullopt},
        {"2026/01/01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarDate::Parse(c.text), c.date) << c.text;
        // An accepted text must come back unchanged, leading zeros included.
        if (c.date) {
            EXPECT_EQ(c.date->ToString(), c.text);
        }
    }
}

TEST(CalendarDate, DayNumbersCountConsecutiveDaysAcrossMonthsAndYears) {
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((CalendarDate{1970, 1, 1}.DayNumber()), 0);
    EXPECT_EQ((CalendarDate{1969, 12, 31}.DayNumber()), -1);
    EXPECT_EQ((CalendarDate{2026, 12, 25}.DayNumber()), 20812);
    const struct {
        CalendarDate day, next;
    } cases[] = {
        {{2026, 12, 31}, {2027, 1, 1}},
        {{2028, 2, 28}, {2028, 2, 29}},
        {{2027, 2, 28}, {2027, 3, 1}},
        {{2026, 4, 30}, {2026, 5, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.next.DayNumber(), c.day.DayNumber() + 1) << c.day.ToString();
        EXPECT_EQ(CalendarDate::FromDayNumber(c.day.DayNumber() + 1), c.next);
    }
    // Runs from 1967 past the year 4100. The step of 997 days is no multiple of a week or a year,
    // so the samples fall on varied days and months.
    for (int days = -800; days < 800000; days += 997) {
        EXPECT_EQ(CalendarDate::FromDayNumber(days).DayNumber(), days);
    }
}

TEST(CalendarDate, AFixedDayStandsForTheClocksOwn) {
    Calendar calendar;
    const CalendarDate clock = calendar.Today();
    // Holds only on a machine whose clock is set to 2024 or later.
    EXPECT_GE(clock.year, 2024);
    calendar.Fix({2031, 7, 4});
    EXPECT_EQ(calendar.Today(), (CalendarDate{2031, 7, 4}));
}
