// The board's construction, its wiring to the rules, and the level setup.
#include "board/BoardController.h"

#include "board/BlockWord.h"
#include "board/BoardServices.h"
#include "board/CharObject.h"
#include "board/PoolObjects.h"
#include "content/Letters.h"
#include "platform/Runtime.h"

// Builds the board around its WordBoard member and gets it ready for a level. Construction binds
// the public fields to the rules' and the pool's own data, then subscribes the Show methods to the
// rules' events, so a judgement made in the rules comes back as something drawn. A level change
// goes through Reset, which returns tiles and slots to the pool, and then SetupBoard, which starts
// the rules before it draws from them. The checking methods only forward to the rules.
BoardController* BoardController::boardController = nullptr;
bool BoardController::isWin = false;

BoardController::BoardController(const BoardServices& services, PoolObjects& pool)
    : wordBoard(services.progress, *services.runtime.store, services.runtime.calendar),
      wordLevel(wordBoard.wordLevel), minWordLength(wordBoard.minWordLength),
      maxWordLength(wordBoard.maxWordLength), stringbonusColected(wordBoard.stringbonusColected),
      LevelToLoad(wordBoard.LevelToLoad), combo(wordBoard.combo),
      KEY_LASTLEVEL(wordBoard.KEY_LASTLEVEL), charbgs(pool.tiles.charbgs),
      HintPrice(wordBoard.HintPrice), hintindex(wordBoard.hintindex), tileLooks(pool.tiles.looks),
      rt(services.runtime), progress(services.progress), sounds(services.sounds), ui(services.ui),
      ads(services.ads), input(services.input), pool(pool) {
    boardController = this;
    pool.tiles.slotTag = hinttag;
    // The callback holds this board's address inside a pool the board does not own, so the
    // destructor has to take it out again.
    pool.tiles.sparkle = [this](Vec3 position, float scale, int count) {
        EnmitEffect(position, scale, count);
    };
    ListenToRules();
}

BoardController::~BoardController() {
    pool.tiles.sparkle = nullptr;
    // A board that is no longer the registered one leaves the pointer and the win flag to its
    // successor.
    if (boardController == this) {
        boardController = nullptr;
        isWin = false;
    }
}

void BoardController::ListenToRules() {
    // These handlers capture this without keeping a connection, which works because wordBoard is a
    // member and goes away together with the board.
    wordBoard.onFound += [this](const WordBoard::Find& find) { ShowFind(find); };
    wordBoard.onBonusWord += [this](const WordBoard::BonusFind& bonus) { ShowBonusWord(bonus); };
    wordBoard.onRevealed += [this](const WordBoard::Reveal& reveal) { ShowReveal(reveal); };
    wordBoard.onCoinsChanged += [this](const WordBoard::CoinChange& change) { ShowCoins(change); };
    wordBoard.onComplete += [this](int) { ShowComplete(); };
    wordBoard.onWin += [this](const WordBoard::Won& win) { ShowWin(win); };
}

void BoardController::Reset() {
    for (BlockWord* slot : blockWords) {
        for (CharObject* cell : slot->charObjects) {
            pool.gcCharObject(cell);
        }
        // The cells are handed back one by one first, so the list is emptied before the slot
        // returns to the pool; otherwise a reused slot would still point at cells given to other
        // words.
        slot->charObjects.clear();
        pool.gcBlockWord(slot);
    }
    blockWords.clear();
    for (CharObject* tile : selectableChars) {
        pool.gcCharObject(tile);
    }
    selectableChars.clear();
}

void BoardController::SetupBoard(const WordLevel& level) {
    // ComputeGridMetrics appends one width per column, so widths left from the last level would
    // shift the new columns.
    maxCharInColumns.clear();
    maxCellSize = 1;
    BoardSize = {0, 0};
    // The stored bonus words of the level or day, the combo, the hint walk, the word lengths.
    if (dailyPlay) {
        wordBoard.StartDaily(level, dailyPlay->date.DayNumber());
    } else {
        wordBoard.Start(level);
    }
    // The rules must have started by now, since the metrics read their letters. ComputeGridMetrics
    // runs as an argument, so BoardSize and cellSize are set before the first slot is drawn.
    DrawWordPlace(wordLevel.stringData, ComputeGridMetrics());
    DrawSelectPlace(wordLevel.stringData);
    ShowJar(false);
}

BoardController::MatchResult
BoardController::WordMatchCheck(const std::vector<CharObject*>& coletectedCharObjects,
                                std::string& word) const {
    std::u16string letters;
    for (const CharObject* tile : coletectedCharObjects) {
        letters.push_back(tile->data);
    }
    // The word is handed to the caller whatever the verdict is.
    word = FromLetters(letters);
    return wordBoard.Check(word);
}

BoardController::MatchResult BoardController::dataCheck(const std::string& data) const {
    return wordBoard.dataCheck(data);
}

BoardController::MatchResult BoardController::bonusCheck(const std::string& data) const {
    return wordBoard.bonusCheck(data);
}

bool BoardController::PassLevelChecK() const {
    return wordBoard.IsComplete();
}

void BoardController::Win() {
    wordBoard.Win();
}
