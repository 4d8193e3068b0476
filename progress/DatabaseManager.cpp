/*
 * Keeps level states, coins, rewards and unfinished boards as keys of the store, and reads levels
 * from the pack in `database`. The overloads that take a level wrap it in a BoardKey and share the
 * code for daily boards. Word lists go through WriteList and ReadList as comma-ended text, so the
 * two must agree on that form. AdoptPack drops kept words that no longer fit the present pack; it
 * has to run before kept words are read, as the getters check nothing against the pack.
 */
#include "progress/DatabaseManager.h"

#include "content/Letters.h"
#include "content/LevelDigest.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

DatabaseManager* DatabaseManager::databaseManager = nullptr;

namespace {
constexpr int kChapterSize = 8;
} // namespace

DatabaseManager::DatabaseManager(IKeyValueStore& store, const LevelDataBase& database)
    : database(database), store(store) {
    // The newest manager is the shared one; the destructor clears the pointer only if it is still
    // its own, so an older one going away does not unset a newer.
    databaseManager = this;
}

DatabaseManager::~DatabaseManager() {
    if (databaseManager == this) {
        databaseManager = nullptr;
    }
}

std::string DatabaseManager::KeyFor(const std::string& prefix, int level) {
    return prefix + std::to_string(level);
}

std::string DatabaseManager::KeyFor(const std::string& prefix, BoardKey board) const {
    // The daily prefix keeps day 12 apart from level 12, whose keys would otherwise be the same.
    return board.daily ? Key_daily + KeyFor(prefix, board.number) : KeyFor(prefix, board.number);
}

void DatabaseManager::AdoptPack() {
    const std::string digests = LevelDigest::Levels(database);
    const std::string id = LevelDigest::PackId(digests);
    const std::string stored = store.GetString(Key_pack);
    if (stored == id) {
        return;
    }
    const std::vector<int> kept = LevelsWithKeptWords();
    // No pack noted and no words kept: there is nothing to check, and the store is left unwritten.
    if (stored.empty() && kept.empty()) {
        return;
    }
    const std::string before = store.GetString(Key_packLevels);
    // One commit for the removals and the new id: with the id saved alone, the next call would
    // return early above and leave stale words.
    const IKeyValueStore::Batch adopted(store);
    for (const int level : kept) {
        if (!KeptWordsStillFit(level, before, digests)) {
            for (const std::string* prefix : {&Key_bonus, &Key_found, &Key_cells}) {
                if (const std::string key = KeyFor(*prefix, level); store.HasKey(key)) {
                    store.DeleteKey(key);
                }
            }
        }
    }
    store.SetString(Key_pack, id);
    store.SetString(Key_packLevels, digests);
}

// The levels with bonus words or unfinished progress kept under their number.
std::vector<int> DatabaseManager::LevelsWithKeptWords() const {
    // A set, since one level can have keys under all three prefixes; it also puts the levels in
    // order.
    std::set<int> levels;
    for (const auto& entry : store.Entries()) {
        for (const std::string* prefix : {&Key_bonus, &Key_found, &Key_cells}) {
            const std::string_view key = entry.key;
            if (!key.starts_with(*prefix)) {
                continue;
            }
            const std::string_view number = key.substr(prefix->size());
            int level = 0;
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), level);
            // The whole rest of the key must be a number as KeyFor writes it: 12 passes, while
            // 12x, 012, 0 and a number too big for an int do not. An empty rest is already an
            // error, so front() has a character to read.
            if (error == std::errc() && end == number.data() + number.size() && level > 0 &&
                number.front() != '0') {
                levels.insert(level);
            }
        }
    }
    return {levels.begin(), levels.end()};
}

bool DatabaseManager::KeptWordsStillFit(int level, std::string_view before,
                                        std::string_view now) const {
    // A level past the end of a shorter pack has nothing left to fit, so its words go.
    if (level < 1 || level > RecordCount()) {
        return false;
    }
    if (const std::string_view old = LevelDigest::LevelIn(before, level); !old.empty()) {
        return old == LevelDigest::LevelIn(now, level);
    }
    // Kept with no record of the words it was played on (by a game that kept none, or on
    // a level the earlier pack lacked): it stays when what was kept belongs to the level.
    const WordLevel& words = database.data[static_cast<std::size_t>(level - 1)];
    const auto among = [](const std::vector<std::string>& list, const std::string& word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    for (const std::string& word : GetFoundAnswers(level)) {
        if (!among(words.stringData, word)) {
            return false;
        }
    }
    for (const SlotCells& slot : GetRevealedCells(level)) {
        // There is one mark per letter, so the word is counted as ToLetters splits it, not in
        // bytes.
        if (!among(words.stringData, slot.word) ||
            ToLetters(slot.word).size() != slot.revealed.size()) {
            return false;
        }
    }
    for (const std::string& word : GetBonusStringCollected(level)) {
        // ReadList gives an empty last piece for a list ending in a comma.
        if (!word.empty() && !among(words.stringBonus, word)) {
            return false;
        }
    }
    return true;
}

std::optional<WordLevel> DatabaseManager::GetLevel(int level) const {
    if (level < 1 || level > RecordCount()) {
        return std::nullopt;
    }
    return database.data[static_cast<std::size_t>(level - 1)];
}

int DatabaseManager::RecordCount() const {
    return static_cast<int>(database.data.size());
}

int DatabaseManager::isLevelComplete(int level) const {
    // -1 stands for no entry; UnLockLevel stores 0 and SetPassLevel 1.
    return store.GetInt(KeyFor(Key_level, level), -1);
}

void DatabaseManager::SetPassLevel(int levelToLoad) {
    store.SetInt(KeyFor(Key_level, levelToLoad), 1);
}

bool DatabaseManager::UnLockLevel(int v) {
    if (v > RecordCount()) {
        return false;
    }
    // Only a level with no entry is written, so a passed one is not put back to 0.
    if (isLevelComplete(v) < 0) {
        store.SetInt(KeyFor(Key_level, v), 0);
    }
    return true;
}

int DatabaseManager::ChapterState(int chapterId, int chapterContentCount,
                                  std::vector<int>& cacheList) const {
    // Emptied first, so a locked chapter gives -1 and an empty list.
    cacheList.clear();
    // Chapter c opens when the last level of chapter c-1 is passed.
    if (chapterId > 1 && isLevelComplete(kChapterSize * chapterId - kChapterSize) <= 0) {
        return -1;
    }
    int passed = 0;
    for (int k = 0; k < chapterContentCount; ++k) {
        // Chapter 3 with 8 levels covers 17 to 24: 24 - 7 + k, with k from 0 to 7. The gate above
        // looks at level 24 - 8 = 16.
        const int state = isLevelComplete(kChapterSize * chapterId - (kChapterSize - 1) + k);
        cacheList.push_back(state);
        passed += state == 1 ? 1 : 0;
    }
    return passed;
}

int DatabaseManager::GetPlayerCoins() const {
    return store.GetInt(Key_Coins, 0);
}

void DatabaseManager::SetPlayerCoin(int coins) {
    store.SetInt(Key_Coins, coins);
}

std::vector<std::string> DatabaseManager::GetBonusStringCollected(int level) const {
    return GetBonusStringCollected(BoardKey{level});
}

std::vector<std::string> DatabaseManager::GetBonusStringCollected(BoardKey board) const {
    return ReadList(KeyFor(Key_bonus, board));
}

// Splits at each comma and keeps empty pieces: "cat,dog," gives cat, dog and an empty piece, while
// an empty or absent value gives no pieces.
std::vector<std::string> DatabaseManager::ReadList(const std::string& key) const {
    const std::string stored = store.GetString(key, "");
    std::vector<std::string> pieces;
    if (stored.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = stored.find(',', start);
        pieces.push_back(stored.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return pieces;
}

void DatabaseManager::SetStringBonusCollected(const std::vector<std::string>& list, int level) {
    SetStringBonusCollected(list, BoardKey{level});
}

void DatabaseManager::SetStringBonusCollected(const std::vector<std::string>& list,
                                              BoardKey board) {
    WriteList(KeyFor(Key_bonus, board), list);
}

// Ends each word with a comma and escapes nothing, so a word must hold no comma itself; an empty
// list is stored as an empty string.
void DatabaseManager::WriteList(const std::string& key, const std::vector<std::string>& list) {
    std::string stored;
    for (const auto& word : list) {
        stored += word;
        stored += ',';
    }
    store.SetString(key, stored);
}

std::vector<std::string> DatabaseManager::GetFoundAnswers(int level) const {
    return GetFoundAnswers(BoardKey{level});
}

std::vector<std::string> DatabaseManager::GetFoundAnswers(BoardKey board) const {
    std::vector<std::string> words = ReadList(KeyFor(Key_found, board));
    std::erase(words, std::string());
    return words;
}

void DatabaseManager::SetFoundAnswers(const std::vector<std::string>& words, int level) {
    SetFoundAnswers(words, BoardKey{level});
}

void DatabaseManager::SetFoundAnswers(const std::vector<std::string>& words, BoardKey board) {
    WriteList(KeyFor(Key_found, board), words);
}

std::vector<DatabaseManager::SlotCells> DatabaseManager::GetRevealedCells(int level) const {
    return GetRevealedCells(BoardKey{level});
}

std::vector<DatabaseManager::SlotCells> DatabaseManager::GetRevealedCells(BoardKey board) const {
    std::vector<SlotCells> cells;
    for (const std::string& piece : ReadList(KeyFor(Key_cells, board))) {
        // Reads "cat:101" as the word cat with its first and third letters shown. Pieces with no
        // colon, no word or no marks are passed over, the empty last one among them.
        const std::size_t colon = piece.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == piece.size()) {
            continue;
        }
        SlotCells slot{piece.substr(0, colon), {}};
        bool digits = true;
        for (const char c : std::string_view(piece).substr(colon + 1)) {
            digits = digits && (c == '0' || c == '1');
            slot.revealed.push_back(c == '1');
        }
        if (digits) {
            cells.push_back(std::move(slot));
        }
    }
    return cells;
}

void DatabaseManager::SetRevealedCells(const std::vector<SlotCells>& cells, int level) {
    SetRevealedCells(cells, BoardKey{level});
}

void DatabaseManager::SetRevealedCells(const std::vector<SlotCells>& cells, BoardKey board) {
    std::vector<std::string> pieces;
    pieces.reserve(cells.size());
    for (const SlotCells& slot : cells) {
        std::string piece = slot.word + ':';
        for (const bool shown : slot.revealed) {
            piece += shown ? '1' : '0';
        }
        pieces.push_back(std::move(piece));
    }
    WriteList(KeyFor(Key_cells, board), pieces);
}

bool DatabaseManager::HasLevelProgress(int level) const {
    return HasLevelProgress(BoardKey{level});
}

bool DatabaseManager::HasLevelProgress(BoardKey board) const {
    // The presence of a key counts, not its content, so clearing has to delete both.
    return store.HasKey(KeyFor(Key_found, board)) || store.HasKey(KeyFor(Key_cells, board));
}

void DatabaseManager::ClearLevelProgress(int level) {
    ClearLevelProgress(BoardKey{level});
}

void DatabaseManager::ClearLevelProgress(BoardKey board) {
    const IKeyValueStore::Batch cleared(store);
    store.DeleteKey(KeyFor(Key_found, board));
    store.DeleteKey(KeyFor(Key_cells, board));
}

// Claims as well as asks: the first call that finds the level a multiple of `ranklv` stores the
// mark and returns true, and later calls for that level return false. With a rank of 5, level 10
// qualifies; level 12 does not and gets no mark.
bool DatabaseManager::isGetReward(int level, int ranklv) {
    const std::string key = KeyFor(Key_Reward, level);
    if (store.GetInt(key, 0) != 0) {
        return false;
    }
    // A rank of zero or less names no level; it would divide by zero.
    if (ranklv <= 0 || level % ranklv != 0) {
        return false;
    }
    store.SetInt(key, 1);
    return true;
}

bool DatabaseManager::isBonusCoinWord(int level) const {
    return store.GetInt(KeyFor(key_bonus_word, level), 0) > 0;
}

void DatabaseManager::SetTrueBonusWord(int level) {
    store.SetInt(KeyFor(key_bonus_word, level), 1);
}

bool DatabaseManager::isFirstOpen() const {
    // No entry reads as 0, so a new store counts as a first opening.
    return store.GetInt(key_firstOpen, 0) <= 0;
}

// The argument is not read: a call with either value stores 1.
void DatabaseManager::isFirstOpen(bool) {
    store.SetInt(key_firstOpen, 1);
}
