#include "platform/SqliteKeyValueStore.h"
#include "progress/DatabaseManager.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace fs = std::filesystem;

namespace {

// The first bonus word the writer stores for a level.
std::string WordOf(int level) {
    std::string word = "W";
    word += std::to_string(level);
    return word;
}

// The writer process, read line by line.
ChildProcess Writer(const fs::path& store, const std::string& mode) {
    return ChildProcess({LW_STORE_WRITER, store.string(), mode});
}

TEST(StoreProcess, EveryReportedWriteSurvivesSigkill) {
    TempDir dir{"lw-progress"};
    const fs::path store = dir.path / "progress.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int reported = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildProcess writer = Writer(store, std::to_string(reported + 1));
        const int wanted = std::uniform_int_distribution<int>(1, 300)(random);
        for (int n = 0; n < wanted; ++n) {
            const auto line = writer.Line();
            ASSERT_TRUE(line) << "the writer stopped early";
            reported = std::stoi(*line);
        }
        // Somewhere inside the next writes, not just between them.
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        // Lines already in the pipe were reported before the kill.
        const int signal = writer.Kill();
        while (auto line = writer.Line()) {
            reported = std::stoi(*line);
        }
        ASSERT_EQ(signal, SIGKILL);

        auto opened = SqliteKeyValueStore::Open(store);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.movedAside.empty());
        const LevelDataBase noLevels;
        DatabaseManager progress(*opened.store, noLevels);
        for (int level = 1; level <= reported; ++level) {
            ASSERT_EQ(progress.isLevelComplete(level), 1) << "level " << level;
            ASSERT_EQ(progress.GetBonusStringCollected(level),
                      (std::vector<std::string>{WordOf(level), "X", ""}))
                << "level " << level;
        }
        // The coins of the level after the last report may have landed too.
        EXPECT_GE(progress.GetPlayerCoins(), reported);
        EXPECT_LE(progress.GetPlayerCoins(), reported + 1);
    }
}

TEST(StoreProcess, AStoreHeldByAnotherCopyIsRefusedUntilItDies) {
    TempDir dir{"lw-progress"};
    const fs::path store = dir.path / "progress.db";
    ChildProcess holder = Writer(store, "hold");
    ASSERT_EQ(holder.Line(), std::optional<std::string>("ready"));

    auto refused = SqliteKeyValueStore::Open(store);
    EXPECT_FALSE(refused.store);
    EXPECT_EQ(refused.error, "progress store " + store.string() +
                                 " is in use by another running copy of the game");

    // A killed copy leaves no lock behind.
    EXPECT_EQ(holder.Kill(), SIGKILL);
    auto opened = SqliteKeyValueStore::Open(store);
    EXPECT_TRUE(opened.store) << opened.error;
}

} // namespace
