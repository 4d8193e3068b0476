#pragma once

#include <string>

class IKeyValueStore;

// The daily puzzle's record in the store: which days are done, and the streak of days won
// in a row. The streak is kept as of the last day won (dailylast, its day number; 0 none),
// with the best streak beside it; what the streak is on another day follows from those.
// A day pays once: its done mark goes in the same batch as its coins.
class DailyProgress {
public:
    static constexpr int kBasePay = 50;
    static constexpr int kPayPerStreakDay = 10;
    static constexpr int kMostPay = 100;

    const std::string Key_last = "dailylast";
    const std::string Key_streak = "dailystreak";
    const std::string Key_best = "dailybest";
    // Per day, by day number: 1 once that day's puzzle is won (dailydone20812).
    const std::string Key_done = "dailydone";

    // The store must outlive the record.
    explicit DailyProgress(IKeyValueStore& store);

    // The streak as the player sees it on `day` (a day number): the days won in a row up to
    // the last day won, while that is `day` or the day before; 0 once a day was missed. A
    // clock set back before the last day won keeps the streak as it was: it was kept
    // honestly, and the clock's fault is no reason to lose it.
    int CurrentStreak(int day) const;
    int BestStreak() const;
    bool IsDone(int day) const;

    // What winning `day` pays: the base and a share per day of the streak standing before
    // the win (the one the map showed), at most kMostPay. A day before the last day won
    // (the clock set back) pays the base only, so the streak pays each day once.
    int PayFor(int day) const;
    // Marks `day` done and moves the streak on (or starts one after a gap); returns the pay,
    // which the caller adds in the same batch. A day done before pays nothing and changes
    // nothing; a day before the last day won leaves the streak alone.
    int RecordWin(int day);

private:
    int LastWon() const;
    IKeyValueStore& store;
};
