// Hints: bought with coins, each reveals one hidden letter, first letters first.
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/GetFreePopup.h"
#include "board/GrowPopup.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

namespace {
constexpr int kFreePopup = 3;
} // namespace

void BoardController::Hint() {
    if (isWin) {
        return;
    }
    // Too few coins: no charge and no letter, but the offer of a free hint for a video.
    if (DatabaseManager::databaseManager->GetPlayerCoins() < HintPrice) {
        GetFreePopup::freeCoin = false;
        UI::ShowPopup(kFreePopup);
        return;
    }
    AddCoins(-HintPrice, txtcoins);
    hint();
}

void BoardController::hint() {
    const int p = hintindex;
    const std::size_t n = blockWords.size();
    for (std::size_t i = 0; i < n; ++i) {
        BlockWord* slot = blockWords[i];
        const bool last = i + 1 == n;
        const auto cells = static_cast<int>(slot->charObjects.size());
        if (!slot->isMatch && p < cells &&
            slot->charObjects[static_cast<std::size_t>(p)]->IsHidden()) {
            listcharhints.clear();
            slot->charObjects[static_cast<std::size_t>(p)]->ShowUp(WordShowUpDuration);
            listcharhints.assign(slot->charObjects.begin(), slot->charObjects.begin() + p + 1);
            std::string word;
            WordMatchCheck(listcharhints, word);
            // Only the slot's own word finds it: a prefix spelling another answer (CAR of CARE)
            // must not.
            if (word == slot->content) {
                FindByHint(slot);
            }
            if (last) {
                hintindex += 1;
            }
            return;
        }
        if (last && p < static_cast<int>(blockWords.back()->charObjects.size())) {
            hintindex += 1;
            hint();
            return;
        }
    }
}

void BoardController::FindByHint(BlockWord* slot) {
    slot->isMatch = true;
    growPopup->Show(combo);
    SoundManger::combo(combo);
    combo += 1;
    PayBonusCoinWord(slot, static_cast<int>(slot->charObjects.size()));
    CheckWin();
}
