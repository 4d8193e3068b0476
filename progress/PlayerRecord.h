#pragma once

#include "progress/DailyProgress.h"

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

    // All three must outlive the record.
    PlayerRecord(const DatabaseManager& progress, IKeyValueStore& store, const Calendar& calendar);

    int LevelsWon() const;
    int WordsFound() const;
    int BonusWordsFound() const;
    int HintsUsed() const;
    int DaysPlayed() const;
    // The daily puzzle's, as its map entry shows them today.
    int Streak() const;
    int BestStreak() const;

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
    DailyProgress daily;
};
