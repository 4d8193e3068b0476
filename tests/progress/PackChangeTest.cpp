// Saved progress carried over to a new level pack: what the player achieved stays, the words
// kept for levels whose words changed go, all in one commit.
#include "progress/DatabaseManager.h"
#include "support/CommitLog.h"
#include "support/FixturePack.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Keys = std::set<std::string>;

// The fixture pack as a later release might ship it: level 3 with another bonus list,
// level 7 with other words, and the last six levels gone.
LevelDataBase NextPack() {
    LevelDataBase pack = FixturePack();
    pack.data[2].stringBonus.clear();
    pack.data[6] = pack.data[8];
    pack.data.resize(50);
    return pack;
}

// Progress part way through the first chapter and beyond, as the game keeps it.
void KeepProgress(IKeyValueStore& store) {
    for (int level = 1; level <= 6; ++level) {
        store.SetInt("lv" + std::to_string(level), 1);
    }
    store.SetInt("lv7", 0);
    store.SetInt("lastlevel", 7);
    store.SetInt("kk", 345);
    store.SetInt("bnw5", 1);
    store.SetString("stringbn3", "ASP,");
    store.SetString("stringbn5", "SUPS,");
    store.SetString("stringbn7", "ELS,LEA,");
    store.SetString("found7", "ALE,");
    store.SetString("cells7", "SEA:100,");
    store.SetString("found12", "ARE,");
    store.SetString("stringbn53", "POM,");
}

using StoredValues = std::map<std::string, IKeyValueStore::Value>;

StoredValues Values(const IKeyValueStore& store) {
    StoredValues values;
    for (const auto& entry : store.Entries()) {
        if (entry.key != "pack" && entry.key != "packlevels") {
            values[entry.key] = entry.value;
        }
    }
    return values;
}

// What stays of KeepProgress on NextPack.
StoredValues KeptOnNextPack(StoredValues values) {
    for (const char* key : {"stringbn3", "stringbn7", "found7", "cells7", "stringbn53"}) {
        values.erase(key);
    }
    return values;
}

} // namespace

TEST(PackChange, ANewPackClearsTheKeptWordsOfChangedLevelsInOneCommit) {
    const LevelDataBase first = FixturePack();
    const LevelDataBase next = NextPack();
    CommitLog store;
    KeepProgress(store);
    DatabaseManager(store, first).AdoptPack(); // the pack is noted with the progress
    const auto before = Values(store);
    ASSERT_TRUE(store.HasKey("pack"));
    store.commits.clear();
    DatabaseManager(store, first).AdoptPack();
    EXPECT_TRUE(store.commits.empty()) << "the same pack again wrote something";

    DatabaseManager(store, next).AdoptPack();
    ASSERT_EQ(store.commits.size(), 1u);
    EXPECT_EQ(store.commits[0].keys, (Keys{"cells7", "found7", "pack", "packlevels", "stringbn3",
                                           "stringbn53", "stringbn7"}));
    EXPECT_EQ(Values(store), KeptOnNextPack(before));
    const DatabaseManager onNext(store, next);
    EXPECT_EQ(onNext.GetFoundAnswers(12), std::vector<std::string>{"ARE"});
    EXPECT_TRUE(onNext.GetFoundAnswers(7).empty());
    EXPECT_TRUE(onNext.GetRevealedCells(7).empty());

    // Back on the first pack, level 7's words changed once more; the rest are as they were.
    store.SetString("found7", "ART,");
    store.commits.clear();
    DatabaseManager(store, first).AdoptPack();
    ASSERT_EQ(store.commits.size(), 1u);
    EXPECT_EQ(store.commits[0].keys, (Keys{"found7", "pack", "packlevels"}));
    EXPECT_EQ(DatabaseManager(store, first).GetFoundAnswers(12), std::vector<std::string>{"ARE"});
}

TEST(PackChange, AFreshStoreStaysEmpty) {
    CommitLog store;
    DatabaseManager(store, FixturePack()).AdoptPack();
    EXPECT_TRUE(store.commits.empty());
    EXPECT_TRUE(store.Entries().empty());
}

// Progress from a game that noted no pack: a level keeps its words when they are still its own.
TEST(PackChange, ProgressKeptWithNoPackStaysWhereItsWordsStillBelong) {
    const LevelDataBase next = NextPack();
    CommitLog store;
    KeepProgress(store);
    const auto before = Values(store);
    store.commits.clear();
    DatabaseManager(store, next).AdoptPack();
    ASSERT_EQ(store.commits.size(), 1u);
    EXPECT_EQ(Values(store), KeptOnNextPack(before));
    EXPECT_EQ(store.commits[0].keys, (Keys{"cells7", "found7", "pack", "packlevels", "stringbn3",
                                           "stringbn53", "stringbn7"}));

    // A hinted slot whose word is an answer of another length no longer reads as the level's.
    CommitLog hinted;
    hinted.SetString("cells1", "NOW:10,");
    hinted.SetString("cells2", "OPT:100,");
    DatabaseManager(hinted, FixturePack()).AdoptPack();
    EXPECT_FALSE(hinted.HasKey("cells1"));
    EXPECT_TRUE(hinted.HasKey("cells2"));
}
