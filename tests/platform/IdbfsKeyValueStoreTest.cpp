/*
 * Checks that the store's file matches its last commit, and what happens when that file cannot be
 * read or written. Each test works in its own temporary folder and compares the file's raw text
 * with what the store answers, so a value held only in memory does not pass for a saved one.
 */
#include "platform/web/IdbfsKeyValueStore.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened reads as an empty string, so a comparison fails instead of
// throwing.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(IdbfsKeyValueStore, EveryCommitIsInTheFileAndAReopenedStoreReadsItBack) {
    TempDir dir;
    const auto file = dir.path / "progress.json";
    {
        auto store = IdbfsKeyValueStore::Open(file).store;
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 40);
        EXPECT_EQ(Read(file), R"({"coins":40})");
        {
            // A batch is one commit: the file changes once, at its end.
            IKeyValueStore::Batch batch(*store);
            store->SetInt("coins", 55);
            store->SetString("word", "wheel");
            EXPECT_EQ(Read(file), R"({"coins":40})");
        }
        EXPECT_EQ(Read(file), R"({"coins":55,"word":"wheel"})");
        // The batch has ended, so this deletion is a commit of its own, which the reopened store
        // must see.
        store->DeleteKey("word");
    }
    auto reopened = IdbfsKeyValueStore::Open(file).store;
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("coins"), 55);
    EXPECT_FALSE(reopened->HasKey("word"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "progress.json.part"));
}

TEST(IdbfsKeyValueStore, AnUnreadableFileIsSetAsideAndAMissingFolderIsAnError) {
    TempDir dir;
    const auto file = dir.path / "progress.json";
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before Open reads it.
    std::ofstream(file) << "{\"coins\": 4";
    auto store = IdbfsKeyValueStore::Open(file).store;
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(Read(dir.path / "progress.json.unreadable"), "{\"coins\": 4");

    const auto opened = IdbfsKeyValueStore::Open(dir.path / "gone" / "progress.json");
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find("gone"), std::string::npos);
}

TEST(IdbfsKeyValueStore, ARefusedSaveIsToldOnceKeptAndSavedByARetry) {
    TempDir dir;
    const auto file = dir.path / "progress.json";
    auto store = IdbfsKeyValueStore::Open(file).store;
    int failed = 0, recovered = 0;
    store->onWriteFailed += [&](const std::string&) { ++failed; };
    store->onWriteRecovered += [&] { ++recovered; };
    // The new file cannot be written where a folder takes its name.
    std::filesystem::create_directory(dir.path / "progress.json.part");
    store->SetInt("coins", 7);
    store->SetInt("stars", 2);
    // Both commits failed, yet the handler ran once: the second belongs to the same run of
    // failures.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_FALSE(store->Retry());
    std::filesystem::remove(dir.path / "progress.json.part");
    // Nothing is set again here: Retry alone writes both kept values.
    EXPECT_TRUE(store->Retry());
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(Read(file), R"({"coins":7,"stars":2})");
}
