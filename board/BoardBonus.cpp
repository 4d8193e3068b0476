// Bonus words, the bonus coin word of every fifth level, and the coin balance.
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/GrowPopup.h"
#include "content/Letters.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"

#include <algorithm>
#include <cmath>

void BoardController::CollectBonusWord(const std::string& w) {
    if (std::find(stringbonusColected.begin(), stringbonusColected.end(), w) !=
        stringbonusColected.end()) {
        TipsShow(textBonusSame);
        return;
    }
    stringbonusColected.push_back(w);
    growPopup->Show(combo);
    SoundManger::combo(combo);
    combo += 1;
    // Saved at once, so a bonus word pays once per level over every play of it.
    DatabaseManager::databaseManager->SetStringBonusCollected(stringbonusColected, LevelToLoad);
    TipsShow("Bonus word: " + w);
    AddCoins(5 * static_cast<int>(ToLetters(w).size()), txtcoins);
}

void BoardController::AddBonusCoinWord() {
    if (DatabaseManager::databaseManager->isBonusCoinWord(LevelToLoad) || blockWords.empty()) {
        return;
    }
    for (CharObject* cell : blockWords.back()->charObjects) {
        cell->IsBonusCoins(true);
    }
}

void BoardController::PayBonusCoinWord(const BlockWord* slot, int letters) {
    if (slot->charObjects.empty() || !slot->charObjects.front()->IsBonusCoins()) {
        return;
    }
    DatabaseManager::databaseManager->SetTrueBonusWord(LevelToLoad);
    AddCoins(5 * letters, txtcoins);
}

void BoardController::AddCoins(int value, Node* showtext) {
    DatabaseManager& progress = *DatabaseManager::databaseManager;
    const int old = progress.GetPlayerCoins();
    progress.SetPlayerCoin(old + value);
    SoundManger::PlaySound(11, 1);
    if (showtext == nullptr || !showtext->text) {
        return;
    }
    // The tween runs over the fraction done, so balances past a float's exact integers
    // still count to the right number. Overlapping calls each run their own; the latest
    // ends last, on its balance.
    rt.tweener.Value(0, 1, 0.2f, [showtext, old, value](float done) {
        const double shown =
            static_cast<double>(old) + static_cast<double>(value) * static_cast<double>(done);
        showtext->text->text = std::to_string(static_cast<long long>(std::trunc(shown)));
    });
}
