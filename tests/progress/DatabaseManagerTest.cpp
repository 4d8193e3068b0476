/*
 * Checks how player progress is kept in a key-value store: passed and unlocked levels, chapter
 * states, rewards, bonus words, coins and flags. Each test runs twice, once on SQLite and once in
 * memory, against a fixed list of twenty levels. Tests write through one manager, often call
 * Reopen to build another over the same data, and read back through it. Some also look at the raw
 * keys, so the key names and stored formats are pinned as well as the results.
 */
#include "progress/DatabaseManager.h"

#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

LevelDataBase TwentyLevels() {
    LevelDataBase levels;
    for (int n = 1; n <= 20; ++n) {
        // Only the last word, L1 to L20, differs between levels, so it tells which record a lookup
        // returned.
        levels.data.push_back(
            {{"CAT", "ACT", std::string("L") + std::to_string(n)}, {"EXTRA"}, {"TAC"}});
    }
    return levels;
}

// Runs on the real store in a temporary file, reopened on demand, and on the in-memory one.
class DatabaseManagerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { Reopen(); }
    void TearDown() override {
        // The manager goes before the store it was built on.
        manager.reset();
        sqlite.reset();
    }
    bool OnSqlite() const { return GetParam(); }

    // A new manager over the same data, as after a restart of the game.
    void Reopen() {
        manager.reset();
        if (OnSqlite()) {
            // The old connection is closed before the same file is opened again, so what the new
            // one reads has come from the file. The in-memory store has no such step: the member
            // lives on and only the manager is new.
            sqlite.reset();
            auto opened = SqliteKeyValueStore::Open(dir / "progress.db");
            ASSERT_TRUE(opened.store) << opened.error;
            sqlite = std::move(opened.store);
        }
        manager = std::make_unique<DatabaseManager>(Store(), levels);
    }
    // The cast gives both branches one type, as the two stores share only their interface. On
    // SQLite this dereferences the pointer, so the store must be open first.
    IKeyValueStore& Store() { return OnSqlite() ? static_cast<IKeyValueStore&>(*sqlite) : memory; }
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& entry : Store().Entries()) {
            keys.push_back(entry.key);
        }
        return keys;
    }

    // Declared first and so destroyed last: the directory outlives the database in it, and dir can
    // bind to its path.
    TempDir temp{"lw-db"};
    const fs::path& dir = temp.path;
    LevelDataBase levels = TwentyLevels();
    MemoryKeyValueStore memory;
    std::unique_ptr<SqliteKeyValueStore> sqlite;
    std::unique_ptr<DatabaseManager> manager;
};

TEST_P(DatabaseManagerTest, AFreshInstallHasNothing) {
    auto& db = *manager;
    // Levels 0 and 21 lie just outside the list of 1 to 20 and must read as untouched, not fail.
    for (int level = 0; level <= 21; ++level) {
        EXPECT_EQ(db.isLevelComplete(level), -1) << level;
        EXPECT_FALSE(db.isBonusCoinWord(level));
        EXPECT_TRUE(db.GetBonusStringCollected(level).empty());
    }
    EXPECT_EQ(db.GetPlayerCoins(), 0);
    EXPECT_TRUE(db.isFirstOpen());
    std::vector<int> list{5, 5};
    // The result is the number of passed levels, or -1 for a locked chapter. The list is replaced,
    // not added to: the two fives give way to eight entries of -1, and a locked chapter empties
    // it.
    EXPECT_EQ(db.ChapterState(1, 8, list), 0);
    EXPECT_EQ(list, std::vector<int>(8, -1));
    EXPECT_EQ(db.ChapterState(2, 8, list), -1);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(Keys().empty()) << "reading wrote something";
}

TEST_P(DatabaseManagerTest, AChapterOpensWhenTheLastLevelBeforeItIsPassed) {
    auto& db = *manager;
    std::vector<int> list;
    for (int level = 1; level <= 7; ++level) {
        db.SetPassLevel(level);
    }
    ASSERT_TRUE(db.UnLockLevel(8));
    // Chapter 2 with 8 levels a chapter hangs on level (2 - 1) * 8 = 8, which must be passed;
    // unlocked is not enough.
    EXPECT_EQ(db.ChapterState(2, 8, list), -1) << "level 8 only unlocked";
    EXPECT_TRUE(list.empty());
    db.SetPassLevel(8);
    // Reopen destroys the manager that db refers to, so from here on the test goes through
    // manager.
    Reopen();
    EXPECT_EQ(manager->ChapterState(2, 8, list), 0);
    EXPECT_EQ(list, std::vector<int>(8, -1));
    EXPECT_EQ(manager->ChapterState(3, 8, list), -1);
    manager->SetPassLevel(16); // chapter 3 hangs on level 16 alone
    EXPECT_EQ(manager->ChapterState(3, 8, list), 0);
    EXPECT_EQ(manager->ChapterState(1, 8, list), 8);
    EXPECT_EQ(list, std::vector<int>(8, 1));
}

TEST_P(DatabaseManagerTest, ChapterStateListsItsLevelsFirstToLast) {
    auto& db = *manager;
    for (int level = 1; level <= 3; ++level) {
        db.SetPassLevel(level);
    }
    db.UnLockLevel(4);
    std::vector<int> list{9};
    EXPECT_EQ(db.ChapterState(1, 8, list), 3);
    // In the list 1 is passed, 0 is unlocked and -1 is locked; only the three passed levels count
    // in the result.
    EXPECT_EQ(list, (std::vector<int>{1, 1, 1, 0, -1, -1, -1, -1}));
    EXPECT_EQ(db.ChapterState(1, 2, list), 2);
    EXPECT_EQ(list, (std::vector<int>{1, 1}));
    EXPECT_EQ(db.ChapterState(1, 0, list), 0);
    EXPECT_TRUE(list.empty());
}

TEST_P(DatabaseManagerTest, UnlockingKeepsPassedLevelsAndStopsAtTheEnd) {
    auto& db = *manager;
    db.SetPassLevel(5);
    // Unlocking a passed level succeeds but must not lower its state from 1 to 0.
    EXPECT_TRUE(db.UnLockLevel(5));
    EXPECT_EQ(db.isLevelComplete(5), 1);
    EXPECT_TRUE(db.UnLockLevel(20));
    EXPECT_TRUE(db.UnLockLevel(20));
    EXPECT_EQ(db.isLevelComplete(20), 0);
    const auto before = Keys();
    EXPECT_FALSE(db.UnLockLevel(21));
    EXPECT_FALSE(db.UnLockLevel(1000));
    EXPECT_EQ(Keys(), before) << "unlocking past the end wrote a key";
    EXPECT_EQ(db.isLevelComplete(21), -1);
    // Keys come in text order, not in the order written or by number: "lv20" sorts before "lv5".
    EXPECT_EQ(before, (std::vector<std::string>{"lv20", "lv5"}));
}

TEST_P(DatabaseManagerTest, AChapterRewardIsPaidOncePerMultipleOfTheRank) {
    auto& db = *manager;
    EXPECT_TRUE(db.isGetReward(16, 8));
    EXPECT_FALSE(db.isGetReward(16, 8));
    Reopen();
    EXPECT_FALSE(manager->isGetReward(16, 8)) << "the payment was forgotten";
    // 12 is no multiple of 8, so it is refused and, as the key list below shows, leaves no record.
    EXPECT_FALSE(manager->isGetReward(12, 8));
    EXPECT_FALSE(manager->isGetReward(12, 0)); // no division by zero
    EXPECT_EQ(Keys(), (std::vector<std::string>{"rw16"}));
    // Each multiple has its own record, so 8 can still be paid after 16.
    EXPECT_TRUE(manager->isGetReward(8, 8));
}

TEST_P(DatabaseManagerTest, CollectedBonusWordsRoundTrip) {
    auto& db = *manager;
    db.SetStringBonusCollected({"CAT", "DOG"}, 3);
    // A comma follows each word, the last one included, so splitting the text gives an empty
    // string at the end. Callers of GetBonusStringCollected must expect it.
    EXPECT_EQ(Store().GetString("stringbn3"), "CAT,DOG,");
    Reopen();
    EXPECT_EQ(manager->GetBonusStringCollected(3), (std::vector<std::string>{"CAT", "DOG", ""}));
    manager->SetStringBonusCollected({"\xC3\x89T\xC3\x89"}, 3);
    // Saving replaces the earlier words. The accented letters are two bytes each in UTF-8, and
    // neither byte can be mistaken for a comma.
    EXPECT_EQ(manager->GetBonusStringCollected(3),
              (std::vector<std::string>{"\xC3\x89T\xC3\x89", ""}));
    manager->SetStringBonusCollected({}, 3);
    // An empty list still writes the key, yet reads back as no words at all, the same as level 4,
    // which has no key.
    EXPECT_TRUE(Store().HasKey("stringbn3"));
    EXPECT_TRUE(manager->GetBonusStringCollected(3).empty());
    EXPECT_TRUE(manager->GetBonusStringCollected(4).empty());
}

TEST_P(DatabaseManagerTest, CountersAndFlagsPersist) {
    auto& db = *manager;
    db.SetPlayerCoin(-40); // not clamped
    db.SetTrueBonusWord(5);
    db.isFirstOpen(false);
    Reopen();
    EXPECT_EQ(manager->GetPlayerCoins(), -40);
    EXPECT_TRUE(manager->isBonusCoinWord(5));
    EXPECT_FALSE(manager->isBonusCoinWord(10));
    EXPECT_FALSE(manager->isFirstOpen());
    // The stored flag is the reverse of the argument: isFirstOpen(false) writes 1, and a missing
    // key means the game has not been opened.
    EXPECT_EQ(Store().GetInt("fop"), 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"bnw5", "fop", "kk"}));
}

TEST_P(DatabaseManagerTest, GetLevelGivesACopyWithinTheList) {
    auto& db = *manager;
    EXPECT_EQ(db.RecordCount(), 20);
    EXPECT_FALSE(db.GetLevel(0));
    EXPECT_FALSE(db.GetLevel(21));
    EXPECT_FALSE(db.GetLevel(-1));
    auto first = db.GetLevel(1);
    ASSERT_TRUE(first);
    // Levels count from 1 while the list counts from 0, so level 1 is data[0] and level 20 is the
    // last.
    EXPECT_EQ(*first, levels.data[0]);
    EXPECT_EQ(db.GetLevel(20)->stringData.back(), "L20");
    first->stringData[0] = "DOG";
    first->stringBonus.clear();
    EXPECT_EQ(levels.data[0].stringData[0], "CAT");
    EXPECT_EQ(db.GetLevel(1)->stringBonus, (std::vector<std::string>{"TAC"}));
}

TEST_P(DatabaseManagerTest, TheInstanceFieldFollowsTheLatestManager) {
    EXPECT_EQ(DatabaseManager::databaseManager, manager.get());
    {
        DatabaseManager other(Store(), levels);
        EXPECT_EQ(DatabaseManager::databaseManager, &other);
    }
    // The field becomes null when its manager goes, though the fixture's older one is still alive;
    // it does not fall back to it.
    EXPECT_EQ(DatabaseManager::databaseManager, nullptr);
    auto newer = std::make_unique<DatabaseManager>(Store(), levels);
    manager.reset(); // an older manager going away leaves the newer one in place
    EXPECT_EQ(DatabaseManager::databaseManager, newer.get());
    newer.reset();
    EXPECT_EQ(DatabaseManager::databaseManager, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stores, DatabaseManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

} // namespace
