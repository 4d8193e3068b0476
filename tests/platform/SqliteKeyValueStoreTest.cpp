#include "platform/SqliteKeyValueStore.h"

#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const fs::path& path) {
    auto opened = SqliteKeyValueStore::Open(path);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

// Everything in the folder but the store itself and its lock.
std::vector<std::string> AsideNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos ||
            name.find(".unreadable-") != std::string::npos) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir{"lw-store"};
    fs::path file = dir.path / "data" / "progress.db";
};

// What the store said about refused writes.
struct Refusals {
    explicit Refusals(IKeyValueStore& store) {
        store.onWriteFailed += [this](const std::string& line) { lines.push_back(line); };
        store.onWriteRecovered += [this] { ++recovered; };
    }
    std::vector<std::string> lines;
    int recovered = 0;
};

std::vector<std::string> KeysOf(const IKeyValueStore& store) {
    std::vector<std::string> keys;
    for (const auto& entry : store.Entries()) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveReopenWithTheirKinds) {
    const std::string hostileKey = "x'); DROP TABLE kv; --";
    const std::string binaryValue("a\0b,\xC3\xA9", 6);
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        store->SetInt("lv1", 1);
        store->SetInt("kk", -250);
        store->SetInt("kk", 40); // an upsert, not a second row
        store->SetString("stringbn1", "CAT,DOG,");
        store->SetString("empty", std::string_view{});
        store->SetString(hostileKey, binaryValue);
        store->SetInt("gone", 5);
        store->DeleteKey("gone");
        store->DeleteKey("never");
    }
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("lv1", -1), 1);
    EXPECT_EQ(store->GetInt("kk"), 40);
    EXPECT_EQ(store->GetInt("lv2", -1), -1);
    EXPECT_EQ(store->GetString("stringbn1"), "CAT,DOG,");
    // An empty string is a value, not an absent key.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString(hostileKey), binaryValue);
    EXPECT_FALSE(store->HasKey("gone"));
    // The other kind reads as the default.
    EXPECT_EQ(store->GetInt("stringbn1", 7), 7);
    EXPECT_EQ(store->GetString("kk", "none"), "none");
    store->SetString("kk", "now text");
    EXPECT_EQ(store->GetInt("kk", 3), 3);

    const auto entries = store->Entries();
    std::vector<std::string> keys;
    for (const auto& entry : entries) {
        keys.push_back(entry.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"empty", "kk", "lv1", "stringbn1", hostileKey}));
    EXPECT_EQ(entries[2].value, IKeyValueStore::Value(1));
    EXPECT_EQ(entries[3].value, IKeyValueStore::Value(std::string("CAT,DOG,")));
}

TEST_F(SqliteKeyValueStoreTest, RunsInWriteAheadLogMode) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("lv1", 0);
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));
    // Bytes 18 and 19 of the header are 2 in WAL mode.
    const std::string header = ReadAll(file).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST_F(SqliteKeyValueStoreTest, GarbageIsKeptAsideAndAFreshStoreStarts) {
    fs::create_directories(file.parent_path());
    std::string garbage;
    for (int i = 0; i < 300; ++i) {
        garbage += "this is not a database " + std::to_string(i) + "\n";
    }
    WriteAll(file, garbage);
    WriteAll(file.string() + "-wal", "stale log");

    Log::Capture(true);
    testing::internal::CaptureStderr();
    auto opened = SqliteKeyValueStore::Open(file);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string logged = Log::Captured();
    Log::Capture(false);

    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(std::regex_match(opened.movedAside.filename().string(),
                                 std::regex(R"(progress\.db\.damaged-\d{8}-\d{6})")))
        << opened.movedAside;
    EXPECT_EQ(ReadAll(opened.movedAside), garbage);
    EXPECT_EQ(ReadAll(opened.movedAside.string() + "-wal"), "stale log");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    EXPECT_NE(err.find(opened.movedAside.string()), std::string::npos) << err;
    EXPECT_EQ(logged, err);

    EXPECT_TRUE(opened.store->Entries().empty());
    opened.store->SetInt("lv1", 1);
    opened.store.reset();
    auto again = OpenOrFail(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("lv1", -1), 1);
    // One incident: the file and its companions under one name, nothing moved twice.
    for (const auto& name : AsideNames(file.parent_path())) {
        EXPECT_TRUE(name.starts_with(opened.movedAside.filename().string())) << name;
    }
}

TEST_F(SqliteKeyValueStoreTest, ACorruptPageSendsTheStoreAside) {
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        for (int i = 0; i < 2000; ++i) {
            store->SetString("stringbn" + std::to_string(i), std::string(100, 'A' + i % 26));
        }
    }
    // Closing checkpointed every page into the file; wreck one in the middle of the tree.
    std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 40u * 4096u);
    for (std::size_t i = 20 * 4096; i < 21 * 4096; ++i) {
        bytes[i] = static_cast<char>(0x5A ^ (i & 0xFF));
    }
    WriteAll(file, bytes);

    testing::internal::CaptureStderr();
    auto opened = SqliteKeyValueStore::Open(file);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_FALSE(opened.movedAside.empty());
    EXPECT_EQ(ReadAll(opened.movedAside), bytes);
    EXPECT_FALSE(opened.store->HasKey("stringbn5"));
}

// A store that merely cannot be opened says nothing of what it holds: the open is refused
// with one line and nothing is moved or written, so the progress is there once the cause
// is mended. Root opens a file of mode 000 anyway; the other cases refuse root too.
TEST_F(SqliteKeyValueStoreTest, AStoreThatCannotBeOpenedIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        std::function<void(const fs::path&)> mend;
        bool refusesRoot;
    };
    const fs::path wal = file.string() + "-wal";
    const Case cases[] = {
        {"a folder in the log's place",
         [](const fs::path& f) { fs::create_directory(f.string() + "-wal"); },
         [](const fs::path& f) { fs::remove(f.string() + "-wal"); }, true},
        {"a pipe in the log's place",
         [](const fs::path& f) { ASSERT_EQ(::mkfifo((f.string() + "-wal").c_str(), 0600), 0); },
         [](const fs::path& f) { fs::remove(f.string() + "-wal"); }, true},
        {"no permission", [](const fs::path& f) { fs::permissions(f, fs::perms::none); },
         [](const fs::path& f) {
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.refusesRoot && ::geteuid() == 0) {
            continue;
        }
        fs::remove_all(file.parent_path());
        {
            auto store = OpenOrFail(file);
            ASSERT_TRUE(store);
            store->SetInt("kk", 100);
        }
        const std::string bytes = ReadAll(file);
        c.spoil(file);
        testing::internal::CaptureStderr();
        auto opened = SqliteKeyValueStore::Open(file);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened.store);
        EXPECT_TRUE(opened.movedAside.empty()) << opened.movedAside;
        EXPECT_TRUE(err.empty()) << err; // the caller prints the error
        EXPECT_TRUE(
            opened.error.starts_with("progress store " + file.string() + " cannot be opened ("))
            << opened.error;
        EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
        EXPECT_TRUE(AsideNames(file.parent_path()).empty());
        c.mend(file);
        EXPECT_EQ(ReadAll(file), bytes);
        auto again = OpenOrFail(file);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetInt("kk"), 100);
    }
    // No store yet and no way to make one: refused, and nothing left behind in its place.
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe in the store's place" : "a folder in the store's place");
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        if (pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            fs::create_directories(file / "inside");
        }
        auto opened = SqliteKeyValueStore::Open(file);
        EXPECT_FALSE(opened.store);
        EXPECT_TRUE(
            opened.error.starts_with("progress store " + file.string() + " cannot be opened ("))
            << opened.error;
        EXPECT_TRUE(AsideNames(file.parent_path()).empty());
        EXPECT_EQ(pipe ? fs::is_fifo(file) : fs::is_directory(file / "inside"), true);
    }
}

TEST_F(SqliteKeyValueStoreTest, ASecondOpenWhileTheFirstIsOpenIsRefused) {
    auto first = OpenOrFail(file);
    ASSERT_TRUE(first);
    first->SetInt("kk", 10);

    auto second = SqliteKeyValueStore::Open(file);
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.error.find("in use by another running copy"), std::string::npos)
        << second.error;
    EXPECT_NE(second.error.find(file.string()), std::string::npos) << second.error;
    EXPECT_TRUE(AsideNames(file.parent_path()).empty());
    EXPECT_EQ(first->GetInt("kk"), 10);

    first.reset();
    auto third = OpenOrFail(file);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetInt("kk"), 10);
}

TEST_F(SqliteKeyValueStoreTest, AFolderThatCannotBeMadeIsAnError) {
    fs::create_directories(dir.path);
    WriteAll(dir.path / "plain", "a file, not a folder");
    auto opened = SqliteKeyValueStore::Open(dir.path / "plain" / "progress.db");
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("cannot create its folder"), std::string::npos) << opened.error;
}

TEST_F(SqliteKeyValueStoreTest, RefusedWritesPlayOnFromMemoryAndAreSavedWhenTheDiskHasRoom) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("kk", 100);
    store->SetString("stringbn1", "CAT,");
    Refusals said(*store);

    {
        FileSizeLimit full(0);
        EXPECT_NO_THROW(store->SetInt("kk", 240));
        EXPECT_NO_THROW(store->SetString("stringbn2", "DOG,"));
        EXPECT_NO_THROW(store->DeleteKey("stringbn1"));
        EXPECT_NO_THROW(store->SetInt("lv3", 1));
        EXPECT_FALSE(store->Retry());
    }
    // The game reads what it wrote: the coins just earned show.
    EXPECT_EQ(store->GetInt("kk"), 240);
    EXPECT_EQ(store->GetString("stringbn2"), "DOG,");
    EXPECT_FALSE(store->HasKey("stringbn1"));
    EXPECT_EQ(KeysOf(*store), (std::vector<std::string>{"kk", "lv3", "stringbn2"}));
    EXPECT_EQ(store->UnsavedCount(), 4u);
    ASSERT_EQ(said.lines.size(), 1u);                           // five refusals, one line
    EXPECT_EQ(said.lines[0], "Progress not saved: disk error"); // EFBIG
    EXPECT_EQ(said.recovered, 0);

    // The next write takes the unsaved ones with it.
    store->SetInt("lv4", 0);
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_EQ(said.recovered, 1);
    EXPECT_TRUE(store->Retry());

    // A new spell is told again; Retry() saves it without another write.
    {
        FileSizeLimit full(0);
        store->SetInt("kk", 380);
    }
    EXPECT_EQ(said.lines.size(), 2u);
    EXPECT_TRUE(store->Retry());
    EXPECT_EQ(said.recovered, 2);

    // And a third, saved by the close itself.
    {
        FileSizeLimit full(0);
        store->SetString("stringbn4", "NOW,");
    }
    Log::Capture(true);
    store.reset();
    const std::string logged = Log::Captured();
    Log::Capture(false);
    EXPECT_NE(logged.find("saved the 1 values kept in memory as it closed"), std::string::npos)
        << logged;

    auto again = OpenOrFail(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("kk"), 380);
    EXPECT_EQ(again->GetString("stringbn2"), "DOG,");
    EXPECT_FALSE(again->HasKey("stringbn1"));
    EXPECT_EQ(again->GetInt("lv3"), 1);
    EXPECT_EQ(again->GetString("stringbn4"), "NOW,");
    EXPECT_EQ(KeysOf(*again),
              (std::vector<std::string>{"kk", "lv3", "lv4", "stringbn2", "stringbn4"}));
}

// The disk fills for good: the game closes with its last writes unsaved, and the file
// still holds everything stored before, whether no byte of a write got out or part of it.
TEST_F(SqliteKeyValueStoreTest, WhatWasStoredBeforeARefusalSurvivesIt) {
    for (const bool partly : {false, true}) {
        SCOPED_TRACE(partly ? "part of a write reached the log" : "no byte reached the disk");
        fs::remove_all(file.parent_path());
        {
            auto store = OpenOrFail(file);
            ASSERT_TRUE(store);
            for (int level = 1; level <= 40; ++level) {
                store->SetString("stringbn" + std::to_string(level), "CAT,DOG,ACT,");
            }
            store->SetInt("kk", 100);
            store->SetInt("lv1", 1);
            Refusals said(*store);
            const rlim_t room =
                partly ? static_cast<rlim_t>(fs::file_size(file.string() + "-wal")) + 100 : 0;
            FileSizeLimit full(room);
            store->SetInt("kk", 240);
            store->DeleteKey("lv1");
            for (int level = 1; level <= 40; ++level) {
                store->SetString("stringbn" + std::to_string(level), std::string(300, 'W'));
            }
            EXPECT_EQ(said.lines.size(), 1u);
            if (partly) {
                EXPECT_EQ(fs::file_size(file.string() + "-wal"), room); // a torn frame at its end
            }
            Log::Capture(true);
            store.reset(); // the close cannot save them either
            const std::string logged = Log::Captured();
            Log::Capture(false);
            EXPECT_NE(logged.find("closed with 42 values it could not save"), std::string::npos)
                << logged;
        }
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(AsideNames(file.parent_path()).empty());
        EXPECT_EQ(store->GetInt("kk"), 100);
        EXPECT_EQ(store->GetInt("lv1", -1), 1);
        for (int level = 1; level <= 40; ++level) {
            EXPECT_EQ(store->GetString("stringbn" + std::to_string(level)), "CAT,DOG,ACT,");
        }
    }
}

// A full disk at launch is no damage: the store opens where it is, reads what it holds
// and keeps the game's writes until there is room.
TEST_F(SqliteKeyValueStoreTest, AFullDiskAtOpenKeepsTheStoreWhereItIs) {
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        store->SetInt("kk", 100);
        store->SetString("stringbn1", "CAT,");
    }
    std::unique_ptr<SqliteKeyValueStore> store;
    {
        FileSizeLimit full(0);
        auto opened = SqliteKeyValueStore::Open(file);
        store = std::move(opened.store);
        ASSERT_TRUE(store) << opened.error;
        EXPECT_TRUE(opened.movedAside.empty()) << opened.movedAside;
        EXPECT_EQ(store->GetInt("kk"), 100);
        store->SetInt("kk", 240);
    }
    EXPECT_TRUE(AsideNames(file.parent_path()).empty());
    EXPECT_EQ(store->UnsavedCount(), 1u);
    EXPECT_TRUE(store->Retry());
    store.reset();
    auto again = OpenOrFail(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("kk"), 240);
    EXPECT_EQ(again->GetString("stringbn1"), "CAT,");
}

} // namespace

namespace {

// Writes one value into the file as another program might, past the store.
void StoreRaw(const fs::path& path, const std::string& key, const std::string& valueSql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "INSERT OR REPLACE INTO kv (key, value) VALUES ('" + key + "', " + valueSql + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A stored value the game cannot read as a number reads as the default; the number the
// game writes over it keeps the old value beside it, in the same commit, and says so.
TEST_F(SqliteKeyValueStoreTest, AValueThatIsNoNumberIsKeptAsideWhenANumberReplacesIt) {
    const struct {
        const char* sql;
        const char* kept;
    } cases[] = {
        {"'lots'", "lots"},
        {"99999999999", "99999999999"},
        {"-2147483649", "-2147483649"},
        {"1.5", "1.5"},
        {"''", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        fs::remove_all(file.parent_path());
        OpenOrFail(file).reset();
        StoreRaw(file, "kk", c.sql);
        {
            auto store = OpenOrFail(file);
            ASSERT_TRUE(store);
            EXPECT_EQ(store->GetInt("kk", 0), 0);
            Log::Capture(true);
            store->SetInt("kk", 15);
            store->SetInt("kk", 30); // the copy is made once, of the value lost
            const std::string logged = Log::Captured();
            Log::Capture(false);
            EXPECT_NE(logged.find("kk held \"" + std::string(c.kept) + "\""), std::string::npos)
                << logged;
            EXPECT_NE(logged.find("kept it as kk.unreadable"), std::string::npos) << logged;
            EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        }
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("kk"), 30);
        EXPECT_EQ(store->GetString("kk.unreadable", "none"), c.kept);
    }
    // A number in range is no loss: nothing is copied.
    auto store = OpenOrFail(file);
    store->SetInt("kk", 45);
    EXPECT_EQ(KeysOf(*store), (std::vector<std::string>{"kk", "kk.unreadable"}));
    EXPECT_EQ(store->GetString("kk.unreadable"), "");

    // The headless store keeps to the same rule.
    MemoryKeyValueStore memory;
    memory.SetString("kk", "lots");
    memory.SetInt("kk", 15);
    memory.SetInt("kk", 30);
    EXPECT_EQ(memory.GetInt("kk"), 30);
    EXPECT_EQ(memory.GetString("kk.unreadable"), "lots");
}

} // namespace
