/*
 * Keeps the daily streak in the store as of the last day won and works out the rest from it: reads
 * clamp negative streak counts to 0, and RecordWin moves the streak only for a day later than
 * that.
 */
#include "progress/DailyProgress.h"

#include "platform/IKeyValueStore.h"

#include <algorithm>

DailyProgress::DailyProgress(IKeyValueStore& store) : store(store) {}

int DailyProgress::LastWon() const {
    return store.GetInt(Key_last, 0);
}

int DailyProgress::CurrentStreak(int day) const {
    const int last = LastWon();
    if (last == 0) {
        return 0;
    }
    return day - last <= 1 ? std::max(0, store.GetInt(Key_streak, 0)) : 0;
}

int DailyProgress::BestStreak() const {
    return std::max(0, store.GetInt(Key_best, 0));
}

bool DailyProgress::IsDone(int day) const {
    return store.GetInt(Key_done + std::to_string(day), 0) > 0;
}

int DailyProgress::PayFor(int day) const {
    const int last = LastWon();
    if (last != 0 && day <= last) {
        return kBasePay;
    }
    // A streak of 3 pays 50 + 10 * 3 = 80; from 5 on it is 100.
    return std::min(kMostPay, kBasePay + kPayPerStreakDay * CurrentStreak(day));
}

int DailyProgress::RecordWin(int day) {
    if (IsDone(day)) {
        return 0;
    }
    const IKeyValueStore::Batch saved(store);
    // Taken before the writes below, which change the streak it is worked out from.
    const int pay = PayFor(day);
    const int last = LastWon();
    if (last == 0 || day > last) {
        const int streak = last != 0 && day == last + 1 ? CurrentStreak(day) + 1 : 1;
        store.SetInt(Key_last, day);
        store.SetInt(Key_streak, streak);
        if (streak > BestStreak()) {
            store.SetInt(Key_best, streak);
        }
    }
    store.SetInt(Key_done + std::to_string(day), 1);
    return pay;
}
