#pragma once

#include "platform/IKeyValueStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The real store: one SQLite file in WAL mode, every write its own committed transaction.
//
// Open never overwrites a store it cannot use. A file SQLite reports as damaged (with its
// -wal and -shm companions) is renamed beside itself, e.g. progress.db.damaged-20261223-094501,
// one line says so on standard error and in the log, and a fresh store is started. Any other
// failure to open (no permission, a failing disk, a folder or a pipe in the file's place or
// its log's) is refused with a one-line error and the file left where it is, as is a store
// held by another running copy of the game.
//
// Open reads the whole store into memory, and reads after it are answered from there: no
// other program can change the file while the lock is held, so memory and file agree, and
// a disk that fails later can never make a read give a default in place of progress. Each
// write goes to memory and then to the file in a committed transaction of its own. A write
// the file refuses is rolled back there and its key is marked unsaved; from then on each
// write, Retry() and the close save every unsaved key (a write's own with them) in one
// transaction, so the file never holds a later write without the earlier ones. Writes in a
// batch wait for its end and go in one transaction, with the unsaved ones.
//
// Commits are synchronous=NORMAL: in the kernel's hands when they return, which outlives a
// kill of the game. A durable batch's commit runs with synchronous=FULL, which syncs the log
// before it returns, and with it every commit before.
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
    bool Retry() override;

    // Keys whose value in memory the file does not have yet.
    std::size_t UnsavedCount() const { return unsaved.size() + pending.size(); }

protected:
    void EndBatch(bool durable) override;

private:
    SqliteKeyValueStore(std::filesystem::path path, sqlite3* db, int lockFd);
    void Prepare(sqlite3_stmt*& statement, const char* sql);
    void Load();
    void Release();
    // The key's value in memory has changed: to the file with it, or mark it unsaved.
    void Save(std::string_view key);
    // Writes the key's value in memory (or its absence) to the file; an SQLite result code.
    int WriteKey(std::string_view key);
    // Every unsaved key in one transaction; false, with the file as it was, when refused.
    bool SaveUnsaved(bool durable = false);
    void Refused(int rc);
    // Before an integer replaces a value that reads as none: its copy under the side key.
    void KeepUnreadable(std::string_view key);

    std::filesystem::path path;
    sqlite3* db;
    int lockFd;
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* deleteValue = nullptr;
    // What the game wrote last, or found in the file. Empty: a value of a kind the game
    // never writes (a real, a blob, an integer past int), which reads as the default.
    std::map<std::string, std::optional<Value>, std::less<>> values;
    // Those values as SQLite reads them as text, for the copy kept when one is replaced.
    std::map<std::string, std::string, std::less<>> unreadable;
    std::set<std::string, std::less<>> unsaved;
    std::set<std::string, std::less<>> pending; // written in the batch under way
    // Test only: with LW_KILL_AT_STORE_WRITE=N the process SIGKILLs itself just after the
    // N-th write of a key (counted from 1) reaches SQLite, committed or not.
    int killAtWrite = 0;
    int writes = 0;
    bool refusing = false; // between a refused write and the save that recovers
};
