#pragma once

#include "platform/IKeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The real store: one SQLite file in WAL mode, every write its own committed transaction.
//
// Open never overwrites a store it cannot use. A damaged or unreadable file (with its -wal
// and -shm companions) is renamed beside itself, e.g. progress.db.damaged-20261223-094501,
// one line says so on standard error and in the log, and a fresh store is started. A store
// held by another running copy of the game is refused at once with a clear error.
//
// After a successful open a failing read or write throws std::runtime_error: losing a write
// quietly, or reading a default in place of stored progress, would be worse than stopping.
class SqliteKeyValueStore final : public IKeyValueStore {
public:
    struct OpenResult {
        std::unique_ptr<SqliteKeyValueStore> store; // null when the store cannot be used
        std::string error;                          // one line for the player when null
        std::filesystem::path movedAside;           // where an unusable file went, if it did
    };

    // Creates the folder and the file when missing. Beside the store sits `path`.lock, the
    // lock that keeps a second copy of the game out; it is left in place on close.
    static OpenResult Open(const std::filesystem::path& path);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    const std::filesystem::path& Path() const { return path; }

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<Entry> Entries() const override;

private:
    SqliteKeyValueStore(std::filesystem::path path, sqlite3* db, int lockFd);
    void Prepare(sqlite3_stmt*& statement, const char* sql);
    void Release();
    // Binds the key, steps once and reports whether a row came back; throws on an error.
    bool StepWithKey(sqlite3_stmt* statement, std::string_view key, const char* what) const;
    [[noreturn]] void Fail(const char* what, std::string_view key) const;

    std::filesystem::path path;
    sqlite3* db;
    int lockFd;
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* deleteValue = nullptr;
    sqlite3_stmt* selectAll = nullptr;
};
