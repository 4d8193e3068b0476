/*
 * Converts dates between text, fields and day numbers through std::chrono, and tells today's date
 * from the fixed day or the local clock. Parse checks the shape of the text first, then the
 * digits, then that the day exists.
 */
#include "platform/CalendarDate.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::chrono::year_month_day ToChrono(const CalendarDate& date) {
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

bool Digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Checks nothing itself: Parse calls it only on text that passed Digits.
int Number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    // The length test must stay first, since the indexing and substr calls rely on ten characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4)) ||
        !Digits(text.substr(5, 2)) || !Digits(text.substr(8, 2))) {
        return std::nullopt;
    }
    const CalendarDate date{Number(text.substr(0, 4)), Number(text.substr(5, 2)),
                            Number(text.substr(8, 2))};
    // chrono accepts year 0, hence the separate test; ok() refuses days the month lacks, such as
    // 2026-04-31.
    if (date.year < 1 || !ToChrono(date).ok()) {
        return std::nullopt;
    }
    return date;
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

int CalendarDate::DayNumber() const {
    // A day past the month's end rolls over: 2026-02-30 counts as 2026-03-02.
    return static_cast<int>(std::chrono::sys_days{ToChrono(*this)}.time_since_epoch().count());
}

CalendarDate CalendarDate::FromDayNumber(int days) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

CalendarDate Calendar::Today() const {
    if (fixed) {
        return *fixed;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 mean January 2026.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
