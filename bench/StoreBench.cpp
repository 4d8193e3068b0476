// The real store beside bare SQLite in the same mode (WAL, synchronous NORMAL, one
// autocommit statement per write), on the same disk in the same run.

#include "platform/SqliteKeyValueStore.h"
#include "progress/DatabaseManager.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Measures single reads and writes through the game's store, then the same work through Bare,
// which drives SQLite directly with two prepared statements. Each benchmark opens a database in
// its own temporary folder and goes round the same 200 keys, so the difference between the pairs
// is what the store adds. The read benchmarks fill their keys before the timed loop.
constexpr int kKeys = 200;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= kKeys; ++i) {
        keys.push_back("lv" + std::to_string(i));
    }
    return keys;
}

// Turns a failed open into an exception carrying the store's own error text, so no benchmark runs
// on a null store; on success ownership passes to the caller.
std::unique_ptr<SqliteKeyValueStore> OpenStore(const fs::path& path) {
    auto opened = SqliteKeyValueStore::Open(path);
    if (!opened.store) {
        throw std::runtime_error(opened.error);
    }
    return std::move(opened.store);
}

void StoreSetInt(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and the folder after it.
    TempDir folder{"lw-bench"};
    auto store = OpenStore(folder.path / "progress.db");
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        // The first 200 writes insert and later ones update: i = 203 writes 203 to "lv4", which
        // held 3. The value differs each time, so an update is a real change.
        store->SetInt(keys[static_cast<std::size_t>(i % kKeys)], i);
        ++i;
    }
}
BENCHMARK(StoreSetInt);

void StoreSetString(benchmark::State& state) {
    TempDir folder{"lw-bench"};
    auto store = OpenStore(folder.path / "progress.db");
    const auto keys = Keys();
    // The value changes every time: SQLite writes nothing for an identical row.
    std::string words = "CAT,DOG,TAC,ACT,000000";
    int i = 0;
    for (auto _ : state) {
        // Walks back over the six trailing digits: i = 13 puts '3' in the last place but one. When
        // a key comes round 200 writes later, the digit at this place was last written at i + 198,
        // so it is 8 further on modulo 10 and the string differs from the stored one.
        words[words.size() - 1 - static_cast<std::size_t>(i % 6)] = static_cast<char>('0' + i % 10);
        store->SetString(keys[static_cast<std::size_t>(i % kKeys)], words);
        ++i;
    }
}
BENCHMARK(StoreSetString);

void StoreGetInt(benchmark::State& state) {
    TempDir folder{"lw-bench"};
    auto store = OpenStore(folder.path / "progress.db");
    const auto keys = Keys();
    // Every key has a row before timing starts, so the reads never fall back to -1.
    for (int i = 0; i < kKeys; ++i) {
        store->SetInt(keys[static_cast<std::size_t>(i)], i);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[static_cast<std::size_t>(i % kKeys)], -1));
        ++i;
    }
}
BENCHMARK(StoreGetInt);

// What the level map pays per chapter row: nine reads.
void ChapterStateRead(benchmark::State& state) {
    TempDir folder{"lw-bench"};
    auto store = OpenStore(folder.path / "progress.db");
    const LevelDataBase levels;
    DatabaseManager progress(*store, levels);
    // Progress is recorded outside the timed loop, which then holds only the chapter query.
    for (int level = 1; level <= 12; ++level) {
        progress.SetPassLevel(level);
    }
    std::vector<int> list;
    for (auto _ : state) {
        benchmark::DoNotOptimize(progress.ChapterState(2, 8, list));
    }
}
BENCHMARK(ChapterStateRead);

// One connection with its two statements, prepared once so that the timed calls pay only for
// binding, stepping and resetting. It opens without SQLite's connection mutex, so one thread at a
// time may use it.
class Bare {
public:
    // Expects a new file, as the table is created unconditionally. The table must exist before the
    // statements are prepared, because preparing resolves its name and columns.
    explicit Bare(const fs::path& path) {
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~Bare() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    void Upsert(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive
        // and unchanged through the step.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
        // A stepped statement must be reset before it can take new bindings.
        sqlite3_reset(upsert);
    }
    int Read(const std::string& key) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The column is read before the reset, which ends the row. A missing key gives -1.
        const int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
        sqlite3_reset(select);
        return value;
    }

private:
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
};

void BareUpsert(benchmark::State& state) {
    TempDir folder{"lw-bench"};
    Bare bare(folder.path / "bare.db");
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        bare.Upsert(keys[static_cast<std::size_t>(i % kKeys)], i);
        ++i;
    }
}
BENCHMARK(BareUpsert);

void BareRead(benchmark::State& state) {
    TempDir folder{"lw-bench"};
    Bare bare(folder.path / "bare.db");
    const auto keys = Keys();
    for (int i = 0; i < kKeys; ++i) {
        bare.Upsert(keys[static_cast<std::size_t>(i)], i);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare.Read(keys[static_cast<std::size_t>(i % kKeys)]));
        ++i;
    }
}
BENCHMARK(BareRead);

} // namespace

BENCHMARK_MAIN();
