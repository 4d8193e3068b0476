// Which level the board plays: the start each time the board panel is switched on, the
// next level after a win, and a level chosen on the map.
#include "ads/GoogleAdsManager.h"
#include "board/BoardController.h"
#include "board/GrowPopup.h"
#include "board/InputModule.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"
#include "ui/UI.h"

#include <algorithm>
#include <array>

void BoardController::OnStart() {
    ClearTyped(); // a word typed before leaving for the map holds tiles about to be recycled
    DisableLine();
    Reset();
    isWin = false;
    interstitialDue = false;
    rt.tweener.Kill(winPopupDue);
    if (dailyPlay) {
        LevelToLoad = 0;
        SetUIsDefault();
        ui.setDefaulPopups();
        SetupBoard(dailyPlay->puzzle);
    } else {
        StartLevel();
    }
    input.SetReceiver(this);
    if (progress.isFirstOpen()) {
        ui.showPopup(PopupId::Guide);
        progress.isFirstOpen(true);
        return;
    }
    if (wincount > 6 && !isRate() && ads.isActiveNetwork) {
        ui.showPopup(PopupId::Rate);
        wincount = 0;
    }
}

void BoardController::StartLevel() {
    LevelToLoad = rt.store->GetInt(KEY_LASTLEVEL, 1);
    SetUIsDefault();
    ui.setDefaulPopups();
    // A stored level past the end of the pack (a smaller pack chosen with --levels) plays
    // the last level rather than an empty board.
    if (progress.RecordCount() > 0 && (LevelToLoad < 1 || LevelToLoad > progress.RecordCount())) {
        LevelToLoad = std::clamp(LevelToLoad, 1, progress.RecordCount());
        txtlevel->text->text = "Level " + std::to_string(LevelToLoad);
    }
    if (const auto level = progress.GetLevel(LevelToLoad)) {
        SetupBoard(*level);
    }
}

void BoardController::SetUIsDefault() {
    tips->color = {0, 0, 0, 0};
    texttips->color = {0, 0, 0, 0};
    txtlevel->text->text =
        dailyPlay ? DailyCaption(dailyPlay->date) : "Level " + std::to_string(LevelToLoad);
    // The daily's caption is longer than a level's: a smaller size keeps it clear of the
    // coin counter in the top bar.
    if (captionSize == 0) {
        captionSize = txtlevel->text->fontSize;
    }
    txtlevel->text->fontSize = dailyPlay ? captionSize * kDailyCaptionScale : captionSize;
    txtcoins->text->text = std::to_string(progress.GetPlayerCoins());
    growPopup->Default();
}

void BoardController::NextLevel() {
    // A daily has no next level: its win leads back to the map, where its entry shows it done.
    if (dailyPlay) {
        dailyPlay.reset();
        ui.LoadScenes(PanelId::Map);
        // The win popup goes with the board, while the overlay hides the switch; the map's
        // start leaves popups as they are.
        rt.tweener.After(ui.fadeduration, [this] { ui.setDefaulPopups(); });
        return;
    }
    ui.LoadScenes(PanelId::Board);
}

void BoardController::PlayLevel(int Level) {
    rt.tweener.Kill(winPopupDue); // a level chosen before the last win's popup showed
    dailyPlay.reset();
    rt.store->SetInt(KEY_LASTLEVEL, Level);
    ui.LoadScenes(PanelId::Board);
}

void BoardController::PlayDaily(CalendarDate date, const WordLevel& puzzle) {
    rt.tweener.Kill(winPopupDue);
    dailyPlay = DailyPlay{date, puzzle};
    ui.LoadScenes(PanelId::Board);
}

std::optional<CalendarDate> BoardController::DailyDate() const {
    if (!dailyPlay) {
        return std::nullopt;
    }
    return dailyPlay->date;
}

std::string BoardController::DailyCaption(CalendarDate date) {
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto month = static_cast<std::size_t>(std::clamp(date.month, 1, 12) - 1);
    return std::string("Daily \u00b7 ") + kMonths[month] + " " + std::to_string(date.day);
}
