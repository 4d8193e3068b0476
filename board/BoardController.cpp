#include "board/BoardController.h"

#include "board/BlockWord.h"
#include "board/CharObject.h"
#include "board/PoolObjects.h"
#include "platform/Runtime.h"
#include "progress/DatabaseManager.h"

BoardController* BoardController::boardController = nullptr;
bool BoardController::isWin = false;

BoardController::BoardController(Runtime& runtime) : rt(runtime) {
    boardController = this;
}

BoardController::~BoardController() {
    if (boardController == this) {
        boardController = nullptr;
        isWin = false;
    }
}

void BoardController::Reset() {
    for (BlockWord* slot : blockWords) {
        for (CharObject* cell : slot->charObjects) {
            PoolObjects::GCCharObject(cell);
        }
        slot->charObjects.clear();
        PoolObjects::GCBlockWord(slot);
    }
    blockWords.clear();
    for (CharObject* tile : selectableChars) {
        PoolObjects::GCCharObject(tile);
    }
    selectableChars.clear();
}

void BoardController::SetupBoard(const WordLevel& level) {
    stringbonusColected.clear();
    maxCharInColumns.clear();
    const std::vector<std::string> stored =
        DatabaseManager::databaseManager->GetBonusStringCollected(LevelToLoad);
    stringbonusColected.insert(stringbonusColected.end(), stored.begin(), stored.end());
    // The stored form ends with a comma, so its last piece is the empty one after it.
    if (!stringbonusColected.empty()) {
        stringbonusColected.pop_back();
    }
    combo = 0;
    hintindex = 0;
    minWordLength = 1000;
    maxWordLength = 0;
    maxCellSize = 1;
    wordLevel = level;
    BoardSize = {0, 0};
    DrawWordPlace(wordLevel.stringData, ComputeGridMetrics());
    DrawSelectPlace(wordLevel.stringData);
}
