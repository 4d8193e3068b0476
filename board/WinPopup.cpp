// The win popup: the chapter's levels marked, the pulsing decoration, and at a chapter's end
// its headline, fanfare and reward; after a daily, its date, streak and pay.
#include "board/WinPopup.h"

#include "board/WordBoard.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"

#include <array>

WinPopup::WinPopup(Runtime& runtime, DatabaseManager& progress, const WordBoard& board,
                   SoundManger& sounds)
    : rt(runtime), progress(progress), board(board), sounds(sounds) {}

void WinPopup::SetWin(int level, int paid) {
    levelWon = level;
    rewardPaid = paid;
    dailyDate.reset();
}

void WinPopup::SetDailyWin(CalendarDate date, int streak, int paid) {
    levelWon = 0;
    rewardPaid = paid;
    dailyDate = date;
    dailyStreak = streak;
}

bool WinPopup::ChapterEnd() const {
    return levelWon > 0 && levelWon % WordBoard::kChapterLevels == 0;
}

void WinPopup::OnStart() {
    bl->scale = {0.5f, 0.5f, 0.5f};
    rt.tweener.Scale(bl, {1.2f, 1.2f, 1.2f}, 3).SetLoops(-1, LoopType::Yoyo);
    if (message != nullptr && messageSize == 0) {
        messageSize = message->text->fontSize;
    }
    if (chapterLabel != nullptr && !chapterHome) {
        chapterHome = chapterLabel->position;
    }
    shownReward = 0;
    if (rewardAmount != nullptr) {
        rewardAmount->text->text = "+0";
    }
    if (dailyDate) {
        ShowDailyLines();
    } else {
        ShowLevelLines();
    }
}

void WinPopup::ShowLevelLines() {
    // The board has already moved on to the next level, so the chapter won is that of L - 1.
    const int level = board.LevelToLoad;
    const int chapter = (level - 2) / 8 + 1;
    chapterStatus.clear();
    progress.ChapterState(chapter, 8, chapterStatus);
    if (chapterLabel != nullptr) {
        chapterLabel->text->text = "CHAPTER " + std::to_string(chapter);
        chapterLabel->position = *chapterHome;
    }
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        const bool passed = i < chapterStatus.size() && chapterStatus[i] == 1;
        Buttons[i]->sprite->image = buttonSprites[passed ? 1 : 0];
        Buttons[i]->active = true;
    }
    if (next != nullptr && next->text) {
        next->text->text = "NEXT";
    }

    const bool chapterEnd = ChapterEnd();
    const bool paid = chapterEnd && rewardPaid > 0;
    if (message != nullptr) {
        // The longer headline takes a smaller size to keep its margins on the card.
        message->text->text = chapterEnd ? "CHAPTER COMPLETE!" : "LEVEL COMPLETE";
        message->text->fontSize = chapterEnd ? messageSize * 0.88f : messageSize;
    }
    // The reward takes the chapter line's place; the headline names the chapter then.
    if (chapterLabel != nullptr) {
        chapterLabel->active = !paid;
    }
    if (reward != nullptr) {
        reward->active = paid;
    }
    if (!chapterEnd) {
        return;
    }
    sounds.Play(SoundEffect::ChapterComplete);
    if (paid) {
        CountReward(rewardPaid);
    }
}

void WinPopup::ShowDailyLines() {
    // No chapter to mark: the date and the streak stand where the markers do, the pay above.
    for (Node* marker : Buttons) {
        marker->active = false;
    }
    if (message != nullptr) {
        message->text->text = "DAILY COMPLETE!";
        message->text->fontSize = messageSize * 0.88f;
    }
    if (chapterLabel != nullptr) {
        static constexpr std::array<const char*, 12> kMonths{
            "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        const CalendarDate& date = *dailyDate;
        std::string line = std::string(kMonths[static_cast<std::size_t>(date.month - 1)]) + " " +
                           std::to_string(date.day) + "  \u00b7  " + std::to_string(dailyStreak) +
                           "-DAY STREAK";
        chapterLabel->text->text = line;
        chapterLabel->active = true;
        const Vec3 markers = Buttons[0] != nullptr ? Buttons[0]->position : *chapterHome;
        chapterLabel->position = {chapterHome->x, markers.y, chapterHome->z};
    }
    if (next != nullptr && next->text) {
        next->text->text = "MAP";
    }
    if (reward != nullptr) {
        reward->active = rewardPaid > 0;
    }
    if (rewardPaid > 0) {
        CountReward(rewardPaid);
    }
}

void WinPopup::CountReward(int amount) {
    if (rewardAmount == nullptr) {
        return;
    }
    // Counted once the popup stands still, so every coin of it is seen arriving.
    rt.tweener
        .After(entranceSeconds,
               [this, amount] {
                   rt.tweener
                       .Value(0, 1, kCountSeconds,
                              [this, amount](float done) {
                                  shownReward = static_cast<int>(static_cast<float>(amount) * done);
                                  rewardAmount->text->text = "+" + std::to_string(shownReward);
                              })
                       .SetEase(Ease::OutCubic)
                       .SetTarget(rewardAmount)
                       .OnComplete([this] { sounds.Play(SoundEffect::Coins); });
               })
        .SetTarget(rewardAmount);
}

void WinPopup::OnHide() {
    rt.tweener.KillTarget(bl);
    if (rewardAmount != nullptr) {
        rt.tweener.KillTarget(rewardAmount);
    }
}
