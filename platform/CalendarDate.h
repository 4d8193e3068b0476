#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

// A day of the calendar as the player's clock names it, in local time: what the daily
// puzzle and the record count by.
struct CalendarDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    // "YYYY-MM-DD" naming a real day of the years 1..9999; nothing otherwise (2027-02-29,
    // 2026-13-01, 2026-1-1).
    static std::optional<CalendarDate> Parse(std::string_view text);
    std::string ToString() const;

    // Days since 1970-01-01, negative before it; consecutive days differ by one.
    int DayNumber() const;
    static CalendarDate FromDayNumber(int days);

    auto operator<=>(const CalendarDate&) const = default;
};

// Today's date: the local clock's, or one fixed for a run (tests and scripts replay a
// given day). Asked each time, so a game left open past midnight sees the new day.
class Calendar {
public:
    CalendarDate Today() const;
    void Fix(CalendarDate date) { fixed = date; }

private:
    std::optional<CalendarDate> fixed;
};
