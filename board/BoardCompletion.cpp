// Winning a level: the check after every find, the win sequence, and loading the board for
// the next or a chosen level.
#include "ads/GoogleAdsManager.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/InputModule.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

namespace {
constexpr int kWinPopup = 2;
constexpr int kBoardPanel = 1;
constexpr int kChapterReward = 500;
} // namespace

bool BoardController::PassLevelChecK() {
    // The first unmatched slot settles the answer as false, and an empty blockWords counts as
    // passed.
    for (const BlockWord* slot : blockWords) {
        if (!slot->isMatch) {
            return false;
        }
    }
    return true;
}

void BoardController::CheckWin() {
    if (PassLevelChecK()) {
        Win();
    }
}

void BoardController::Win() {
    DatabaseManager& progress = *DatabaseManager::databaseManager;
    isWin = true;
    UI::SetDefaulPopups();
    wincount += 1;
    if (GoogleAdsManager::Ads != nullptr) {
        GoogleAdsManager::Ads->ShowInterstitial();
    }
    SoundManger::PlaySound(12, 1);
    // The reward is asked about while LevelToLoad is still the won level and before SetPassLevel
    // records the pass, so the answer rests on the progress as it stood before this win.
    if (progress.isGetReward(LevelToLoad, 8)) {
        Log::Write("rw" + std::to_string(kChapterReward));
        AddCoins(kChapterReward, txtcoins);
    }
    InputModule::SetInputReceiver(nullptr);
    progress.SetPassLevel(LevelToLoad);
    // The stored level and LevelToLoad move on together, and only when UnLockLevel agrees: winning
    // 12 with 13 unlocked stores 13, otherwise both stay as they were.
    if (progress.UnLockLevel(LevelToLoad + 1)) {
        rt.store->SetInt(KEY_LASTLEVEL, LevelToLoad + 1);
        LevelToLoad += 1;
    }
    rt.tweener.After(0.75f, [] { UI::ShowPopup(kWinPopup); });
    if (GoogleAdsManager::Ads != nullptr) {
        GoogleAdsManager::Ads->LogLevel(LevelToLoad);
    }
}

// Chooses no level itself; it relies on Win having already stored the level to continue with.
void BoardController::NextLevel() {
    UI::LoadScene(kBoardPanel);
}

void BoardController::PlayLevel(int Level) {
    // Stored before the scene load, because LevelToLoad is not changed here.
    rt.store->SetInt(KEY_LASTLEVEL, Level);
    UI::LoadScene(kBoardPanel);
}
