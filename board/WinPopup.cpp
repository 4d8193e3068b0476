// The win popup: the chapter's levels marked, and the pulsing decoration.
#include "board/WinPopup.h"

#include "board/WordBoard.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"

WinPopup::WinPopup(Runtime& runtime, DatabaseManager& progress, const WordBoard& board)
    : rt(runtime), progress(progress), board(board) {}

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
}

void WinPopup::OnHide() {
    rt.tweener.KillTarget(bl);
}
