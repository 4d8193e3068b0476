#pragma once

#include <string>

class Calendar;
class DatabaseManager;
class IKeyValueStore;

// The player's record over every level and day: levels won, answers found, bonus words
// found, hints used, the days on which the player played, and the daily streaks. Like the
// rest of the progress it lives in the store alone, read at each query.
//
// A store kept by a game that had no record starts from what its progress shows: the
// levels passed, the answers of those levels and of unfinished ones, the bonus words
// collected; hints and days start at nothing, as nothing shows them. The first count writes
// that start, so the counts never run ahead of or behind the marks they stand for.
//
// Each count is written where the event it counts is written: the caller holds the event's
// batch, and counts before writing the event's own marks, which the start is taken from.
class PlayerRecord {
public:
    const std::string Key_levels = "statlevels";
    const std::string Key_words = "statwords";
    const std::string Key_bonus = "statbonus";
    const std::string Key_hints = "stathints";
    const std::string Key_days = "statdays";
    const std::string Key_lastDay = "statlastday"; // the DayNumber last counted
    // Kept by the daily puzzle: the DayNumber of the last daily won (0 none), the streak as
    // of that day, the best streak.
    const std::string Key_dailyLast = "dailylast";
    const std::string Key_dailyStreak = "dailystreak";
    const std::string Key_dailyBest = "dailybest";

    // All three must outlive the record.
    PlayerRecord(const DatabaseManager& progress, IKeyValueStore& store, const Calendar& calendar);

    int LevelsWon() const;
    int WordsFound() const;
    int BonusWordsFound() const;
    int HintsUsed() const;
    int DaysPlayed() const;
    int Streak() const;
    int BestStreak() const;

    // The streak shown on `today`: the daily's as of its last win while that was today or
    // yesterday, else none. A clock set back before that win keeps it: the streak was kept
    // honestly and the clock is what went wrong.
    static int CurrentStreak(int today, int lastDaily, int streak);

    // A level won for the first time, or a daily won.
    void CountWin();
    void CountWord();
    void CountBonusWord();
    void CountHint();
    // Today is a day played unless a day as late or later was counted already, so a clock
    // set backwards never counts a day twice.
    void CountDay();

private:
    int Read(const std::string& key, int (PlayerRecord::*start)() const) const;
    void Add(const std::string& key, int (PlayerRecord::*start)() const);
    // The first count's start, taken from the progress.
    void WriteStart();
    int LevelsPassed() const;
    int AnswersKept() const;
    int BonusWordsKept() const;
    int Nothing() const { return 0; }

    const DatabaseManager& progress;
    IKeyValueStore& store;
    const Calendar& calendar;
};
