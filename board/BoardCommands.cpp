#include "board/BoardController.h"
#include "ui/UI.h"

namespace {
constexpr int kSettingsPopup = 1;
} // namespace

void BoardController::SettingClick() {
    // Between the win and the next level the win popup owns the screen.
    if (!isWin) {
        UI::ShowPopup(kSettingsPopup);
    }
}
