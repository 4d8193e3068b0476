#pragma once

#include "content/LevelDataBase.h"
#include "platform/IKeyValueStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's progress: unlocked and passed levels, coins, collected bonus words, paid
// rewards. Nothing is kept in memory: every query reads the store and every change writes
// it at once. Level numbers are 1-based; chapter c holds levels 8(c-1)+1 to 8c.
class DatabaseManager {
public:
    static DatabaseManager* databaseManager;

    // Per-level keys are the prefix followed by the level number in decimal (lv12).
    const std::string Key_level = "lv";
    const std::string Key_Coins = "kk";
    const std::string Key_bonus = "stringbn";
    const std::string Key_Reward = "rw";
    const std::string key_bonus_word = "bnw";
    const std::string key_firstOpen = "fop";
    // An unfinished level's progress, cleared by its win.
    const std::string Key_found = "found";
    const std::string Key_cells = "cells";
    // The pack the progress was kept on: its id, and each level's digest (LevelDigest).
    const std::string Key_pack = "pack";
    const std::string Key_packLevels = "packlevels";
    // Put before a per-board prefix for the puzzle of a day (dailyfound20812).
    const std::string Key_daily = "daily";

    // Whose words a per-board key keeps: a level of the pack (found12), or the daily puzzle
    // of the day so numbered (CalendarDate::DayNumber).
    struct BoardKey {
        int number = 1;
        bool daily = false;
    };

    // Both must outlive the manager.
    DatabaseManager(IKeyValueStore& store, const LevelDataBase& database);
    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    const LevelDataBase& database;

    // Run once at start, before the progress is read: on a pack other than the one the
    // progress was kept on, the bonus words and unfinished progress of each level whose
    // words changed (or that the pack no longer has) are cleared, in one commit; passed
    // levels, paid rewards, coins and the level last played stay. A store with nothing
    // kept per level is left untouched.
    void AdoptPack();

    // A copy of the level, which the board may change freely; none outside 1..RecordCount().
    std::optional<WordLevel> GetLevel(int level) const;
    int RecordCount() const;

    // -1 locked, 0 unlocked, 1 passed.
    int isLevelComplete(int level) const;
    void SetPassLevel(int levelToLoad);
    // False, writing nothing, past the last level; a passed level stays passed.
    bool UnLockLevel(int v);
    // Fills cacheList with the states of the chapter's first chapterContentCount levels and
    // gives the number passed, or -1 while the last level of the previous chapter is not.
    int ChapterState(int chapterId, int chapterContentCount, std::vector<int>& cacheList) const;

    int GetPlayerCoins() const;
    void SetPlayerCoin(int coins);

    // Stored as each word followed by a comma (CAT,DOG,); reading gives every piece,
    // including the empty one after the last comma, which the caller drops.
    std::vector<std::string> GetBonusStringCollected(int level) const;
    void SetStringBonusCollected(const std::vector<std::string>& list, int level);
    std::vector<std::string> GetBonusStringCollected(BoardKey board) const;
    void SetStringBonusCollected(const std::vector<std::string>& list, BoardKey board);

    // The answers found in an unfinished level, in the order found: CAT,ACT, like the
    // bonus words, read back without the empty piece.
    std::vector<std::string> GetFoundAnswers(int level) const;
    void SetFoundAnswers(const std::vector<std::string>& words, int level);
    std::vector<std::string> GetFoundAnswers(BoardKey board) const;
    void SetFoundAnswers(const std::vector<std::string>& words, BoardKey board);
    // The letters shown by hints in the level's unfound slots, each as its word, a colon and
    // one digit per letter (1 shown): CARE:1100,DOG:100, . Pieces that do not read so are
    // skipped.
    struct SlotCells {
        std::string word;
        std::vector<bool> revealed;
    };
    std::vector<SlotCells> GetRevealedCells(int level) const;
    void SetRevealedCells(const std::vector<SlotCells>& cells, int level);
    bool HasLevelProgress(int level) const;
    void ClearLevelProgress(int level);
    std::vector<SlotCells> GetRevealedCells(BoardKey board) const;
    void SetRevealedCells(const std::vector<SlotCells>& cells, BoardKey board);
    bool HasLevelProgress(BoardKey board) const;
    void ClearLevelProgress(BoardKey board);

    // True once, the first time it is asked for a level that is a multiple of ranklv.
    bool isGetReward(int level, int ranklv);
    bool isBonusCoinWord(int level) const;
    void SetTrueBonusWord(int level);

    // True until the game has been opened once; writing any value records that it has.
    bool isFirstOpen() const;
    void isFirstOpen(bool value);

private:
    static std::string KeyFor(const std::string& prefix, int level);
    std::string KeyFor(const std::string& prefix, BoardKey board) const;
    std::vector<int> LevelsWithKeptWords() const;
    bool KeptWordsStillFit(int level, std::string_view before, std::string_view now) const;
    std::vector<std::string> ReadList(const std::string& key) const;
    void WriteList(const std::string& key, const std::vector<std::string>& list);

    IKeyValueStore& store;
};
