#pragma once

#include "platform/CalendarDate.h"
#include "platform/Node.h"
#include "platform/Tweener.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class DatabaseManager;
class SoundManger;
class WordBoard;
struct Runtime;

// The win popup: the eight levels of the chapter just won, each marked passed or not, and a
// decoration that pulses while the popup is open. At the end of a chapter it says so, plays
// its own fanfare and counts the chapter's reward up in view. A won daily puzzle shows its
// date and streak in place of the chapter and counts its pay up the same way.
class WinPopup {
public:
    static constexpr float kCountSeconds = 1.0f;

    std::array<Node*, 8> Buttons{};
    std::array<std::string, 2> buttonSprites; // not passed, passed
    std::vector<int> chapterStatus;
    Node* bl = nullptr;
    Node* chapterLabel = nullptr; // "CHAPTER n" under the markers, when the layout has one
    Node* message = nullptr;      // "LEVEL COMPLETE", or the chapter's end
    Node* reward = nullptr;       // the reward's row: a coin and its amount
    Node* rewardAmount = nullptr; // "+500", counting up
    Node* next = nullptr;         // the way on: NEXT, or MAP after a daily
    float entranceSeconds = 0.4f; // the count starts once the popup stands in place

    // `board` gives the level the board has moved on to; all must outlive the popup.
    WinPopup(Runtime& runtime, DatabaseManager& progress, const WordBoard& board,
             SoundManger& sounds);

    // The win the popup is about to show: the level won and the chapter reward it paid.
    void SetWin(int levelWon, int rewardPaid);
    // A won daily: its date, the streak it made and what it paid.
    void SetDailyWin(CalendarDate date, int streak, int paid);
    bool DailyWin() const { return dailyDate.has_value(); }
    // Each time the popup is shown, and each time it is hidden.
    void OnStart();
    void OnHide();

    bool ChapterEnd() const;
    // The amount the reward row shows now.
    int ShownReward() const { return shownReward; }

private:
    void ShowLevelLines();
    void ShowDailyLines();
    void CountReward(int amount);

    Runtime& rt;
    DatabaseManager& progress;
    const WordBoard& board;
    SoundManger& sounds;
    int levelWon = 0;
    int rewardPaid = 0;
    int shownReward = 0;
    float messageSize = 0; // the layout's size of the headline
    std::optional<CalendarDate> dailyDate;
    int dailyStreak = 0;
    std::optional<Vec3> chapterHome; // where the layout put the chapter line
};
