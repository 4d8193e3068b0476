// The win popup: the chapter's levels marked, the pulsing decoration, and at a chapter's end
// its headline, fanfare and reward.
#include "board/WinPopup.h"

#include "board/WordBoard.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"

WinPopup::WinPopup(Runtime& runtime, DatabaseManager& progress, const WordBoard& board,
                   SoundManger& sounds)
    : rt(runtime), progress(progress), board(board), sounds(sounds) {}

void WinPopup::SetWin(int level, int paid) {
    levelWon = level;
    rewardPaid = paid;
}

bool WinPopup::ChapterEnd() const {
    return levelWon > 0 && levelWon % WordBoard::kChapterLevels == 0;
}

void WinPopup::OnStart() {
    // The board has already moved on to the next level, so the chapter won is that of L - 1.
    const int level = board.LevelToLoad;
    const int chapter = (level - 2) / 8 + 1;
    chapterStatus.clear();
    bl->scale = {0.5f, 0.5f, 0.5f};
    progress.ChapterState(chapter, 8, chapterStatus);
    if (chapterLabel != nullptr) {
        chapterLabel->text->text = "CHAPTER " + std::to_string(chapter);
    }
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        const bool passed = i < chapterStatus.size() && chapterStatus[i] == 1;
        Buttons[i]->sprite->image = buttonSprites[passed ? 1 : 0];
    }
    rt.tweener.Scale(bl, {1.2f, 1.2f, 1.2f}, 3).SetLoops(-1, LoopType::Yoyo);

    const bool chapterEnd = ChapterEnd();
    const bool paid = chapterEnd && rewardPaid > 0;
    if (message != nullptr) {
        // The longer headline takes a smaller size to keep its margins on the card.
        if (messageSize == 0) {
            messageSize = message->text->fontSize;
        }
        message->text->text = chapterEnd ? "CHAPTER COMPLETE!" : "LEVEL COMPLETE";
        message->text->fontSize = chapterEnd ? messageSize * 0.88f : messageSize;
    }
    // The reward takes the chapter line's place; the headline names the chapter then.
    if (chapterLabel != nullptr && paid) {
        chapterLabel->active = false;
    } else if (chapterLabel != nullptr) {
        chapterLabel->active = true;
    }
    if (reward != nullptr) {
        reward->active = paid;
    }
    shownReward = 0;
    if (rewardAmount != nullptr) {
        rewardAmount->text->text = "+0";
    }
    if (!chapterEnd) {
        return;
    }
    sounds.Play(SoundEffect::ChapterComplete);
    if (!paid || rewardAmount == nullptr) {
        return;
    }
    // Counted once the popup stands still, so every coin of it is seen arriving.
    const int amount = rewardPaid;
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
