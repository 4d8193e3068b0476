// The board start: each time the board panel is switched on, the stored level is set up.
#include "ads/GoogleAdsManager.h"
#include "board/BoardController.h"
#include "board/GrowPopup.h"
#include "board/InputModule.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"
#include "ui/UI.h"

#include <algorithm>

namespace {
constexpr int kGuidePopup = 4;
constexpr int kRatePopup = 7;
} // namespace

void BoardController::OnStart() {
    DatabaseManager& progress = *DatabaseManager::databaseManager;
    DisableLine();
    Reset();
    isWin = false;
    LevelToLoad = rt.store->GetInt(KEY_LASTLEVEL, 1);
    SetUIsDefault();
    UI::SetDefaulPopups();
    // A stored level past the end of the pack (a smaller pack chosen with --levels) plays
    // the last level rather than an empty board.
    if (progress.RecordCount() > 0 && (LevelToLoad < 1 || LevelToLoad > progress.RecordCount())) {
        LevelToLoad = std::clamp(LevelToLoad, 1, progress.RecordCount());
        txtlevel->text->text = "Level " + std::to_string(LevelToLoad);
    }
    if (const auto level = progress.GetLevel(LevelToLoad)) {
        SetupBoard(*level);
    }
    InputModule::SetInputReceiver(this);
    if (progress.isFirstOpen()) {
        UI::ShowPopup(kGuidePopup);
        progress.isFirstOpen(true);
        return;
    }
    if (wincount > 6 && !isRate() && GoogleAdsManager::isActiveNetwork) {
        UI::ShowPopup(kRatePopup);
        wincount = 0;
    }
}

void BoardController::SetUIsDefault() {
    tips->color = {0, 0, 0, 0};
    texttips->color = {0, 0, 0, 0};
    txtlevel->text->text = "Level " + std::to_string(LevelToLoad);
    txtcoins->text->text = std::to_string(DatabaseManager::databaseManager->GetPlayerCoins());
    growPopup->Default();
}
