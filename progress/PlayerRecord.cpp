/*
 * Keeps running counts in the store and derives a count from the progress marks while its key is
 * absent. Queries go through Read, which takes the function that gives the starting value. Counts
 * go through Add, which first has WriteStart fix the three derived starts and then raises one
 * number. Those starts come from scanning the store's entries for per-level keys; the streaks come
 * from the daily progress instead.
 */
#include "progress/PlayerRecord.h"

#include "platform/CalendarDate.h"
#include "platform/IKeyValueStore.h"
#include "progress/DatabaseManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace {
// The level a per-level key names (lv12 is 12), or 0 when it is not one of `prefix`.
int LevelOf(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) {
        return 0;
    }
    const std::string_view number = key.substr(prefix.size());
    int level = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    // The whole rest must be a number: lv12x stops early and gives 0, and a bare lv is an error,
    // which is tested before front() is read. A leading zero is refused, so lv012 is not taken for
    // a second key of level 12.
    if (error != std::errc() || end != number.data() + number.size() || number.front() == '0') {
        return 0;
    }
    return std::max(level, 0);
}
} // namespace

PlayerRecord::PlayerRecord(const DatabaseManager& progress, IKeyValueStore& store,
                           const Calendar& calendar)
    : progress(progress), store(store), calendar(calendar), daily(store) {}

int PlayerRecord::LevelsWon() const {
    return Read(Key_levels, &PlayerRecord::LevelsPassed);
}

int PlayerRecord::WordsFound() const {
    return Read(Key_words, &PlayerRecord::AnswersKept);
}

int PlayerRecord::BonusWordsFound() const {
    return Read(Key_bonus, &PlayerRecord::BonusWordsKept);
}

int PlayerRecord::HintsUsed() const {
    return Read(Key_hints, &PlayerRecord::Nothing);
}

int PlayerRecord::DaysPlayed() const {
    return Read(Key_days, &PlayerRecord::Nothing);
}

int PlayerRecord::Streak() const {
    return daily.CurrentStreak(calendar.Today().DayNumber());
}

int PlayerRecord::BestStreak() const {
    return std::max(daily.BestStreak(), Streak());
}

void PlayerRecord::CountWin() {
    Add(Key_levels, &PlayerRecord::LevelsPassed);
}

void PlayerRecord::CountWord() {
    Add(Key_words, &PlayerRecord::AnswersKept);
}

void PlayerRecord::CountBonusWord() {
    Add(Key_bonus, &PlayerRecord::BonusWordsKept);
}

void PlayerRecord::CountHint() {
    Add(Key_hints, &PlayerRecord::Nothing);
}

void PlayerRecord::CountDay() {
    const int today = calendar.Today().DayNumber();
    if (store.HasKey(Key_lastDay) && today <= store.GetInt(Key_lastDay)) {
        return;
    }
    // The day total and the day it was raised for belong in one batch; Add opens its own inside
    // this one.
    const IKeyValueStore::Batch counted(store);
    Add(Key_days, &PlayerRecord::Nothing);
    store.SetInt(Key_lastDay, today);
}

int PlayerRecord::Read(const std::string& key, int (PlayerRecord::*start)() const) const {
    return store.HasKey(key) ? store.GetInt(key) : (this->*start)();
}

void PlayerRecord::Add(const std::string& key, int (PlayerRecord::*start)() const) {
    const IKeyValueStore::Batch counted(store);
    // Runs before the read and before the caller's own mark: with 3 levels passed and no record,
    // CountWin writes 3 and then 4. Were the new level marked first, the start would be 4 and the
    // win counted twice.
    WriteStart();
    const int value = Read(key, start);
    // Stays at the largest int rather than overflowing.
    store.SetInt(key, value < std::numeric_limits<int>::max() ? value + 1 : value);
}

void PlayerRecord::WriteStart() {
    // This key stands for all three starts, which are written together.
    if (store.HasKey(Key_levels)) {
        return;
    }
    const IKeyValueStore::Batch started(store);
    store.SetInt(Key_levels, LevelsPassed());
    store.SetInt(Key_words, AnswersKept());
    store.SetInt(Key_bonus, BonusWordsKept());
}

int PlayerRecord::LevelsPassed() const {
    int passed = 0;
    for (const auto& entry : store.Entries()) {
        const int* state = std::get_if<int>(&entry.value);
        passed += LevelOf(entry.key, progress.Key_level) > 0 && state && *state == 1 ? 1 : 0;
    }
    return passed;
}

int PlayerRecord::AnswersKept() const {
    int answers = 0;
    for (const auto& entry : store.Entries()) {
        const int* state = std::get_if<int>(&entry.value);
        // Levels past the pack's end are skipped because data has no entry for them, though
        // LevelsPassed still counts them.
        if (const int level = LevelOf(entry.key, progress.Key_level);
            level > 0 && level <= progress.RecordCount() && state && *state == 1) {
            answers += static_cast<int>(
                progress.database.data[static_cast<std::size_t>(level - 1)].stringData.size());
        }
        // What a level not won yet keeps found; a win clears it.
        if (const int level = LevelOf(entry.key, progress.Key_found);
            level > 0 && progress.isLevelComplete(level) != 1) {
            answers += static_cast<int>(progress.GetFoundAnswers(level).size());
        }
    }
    return answers;
}

int PlayerRecord::BonusWordsKept() const {
    int words = 0;
    for (const auto& entry : store.Entries()) {
        if (const int level = LevelOf(entry.key, progress.Key_bonus); level > 0) {
            for (const std::string& word : progress.GetBonusStringCollected(level)) {
                // CAT,DOG, reads as three pieces, the last one empty, and counts 2.
                words += word.empty() ? 0 : 1;
            }
        }
    }
    return words;
}
