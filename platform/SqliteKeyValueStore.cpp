#include "platform/SqliteKeyValueStore.h"

#include "platform/Log.h"
#include "platform/SqliteKeyValueStoreImpl.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using sqlite_store::ErrorText;
using sqlite_store::Run;

namespace {

// An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
const char* TextOf(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

// One line for the log and the board's tip banner: at 22 px it must stay inside the
// banner's 480. SQLite says FULL for a full disk; a read-only or failing one mostly comes
// back as an I/O error.
std::string RefusalLine(int rc) {
    const char* reason = "disk error";
    if ((rc & 0xff) == SQLITE_FULL) {
        reason = "disk full";
    } else if ((rc & 0xff) == SQLITE_READONLY) {
        reason = "read-only";
    }
    return std::string("Progress not saved: ") + reason;
}

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(fs::path path, sqlite3* db, int lockFd)
    : path(std::move(path)), db(db), lockFd(lockFd) {
    Prepare(upsertValue, "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    Prepare(deleteValue, "DELETE FROM kv WHERE key = ?1");
    Load();
    // Lets the kill test end the game at each write of a run in turn.
    if (const char* at = std::getenv("LW_KILL_AT_STORE_WRITE")) {
        killAtWrite = std::atoi(at);
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // The game that listened may be half gone; what happens now only the log hears.
    onWriteFailed.Clear();
    onWriteRecovered.Clear();
    if (!unsaved.empty()) {
        const std::size_t count = unsaved.size();
        Log::Write(
            "progress store " + path.string() +
            (SaveUnsaved()
                 ? ": saved the " + std::to_string(count) + " values kept in memory as it closed"
                 : ": closed with " + std::to_string(count) + " values it could not save"));
    }
    Release();
}

void SqliteKeyValueStore::Release() {
    for (sqlite3_stmt** statement : {&upsertValue, &deleteValue}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
    // The lock goes last, once SQLite has let go of the file.
    if (lockFd >= 0) {
        ::close(lockFd);
        lockFd = -1;
    }
}

void SqliteKeyValueStore::Prepare(sqlite3_stmt*& statement, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        std::string message =
            "progress store " + path.string() + ": cannot prepare a query: " + sqlite3_errmsg(db);
        Release();
        throw std::runtime_error(message);
    }
}

void SqliteKeyValueStore::Load() {
    sqlite3_stmt* selectAll = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &selectAll, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(selectAll);
        if (rc != SQLITE_ROW) {
            break;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 0));
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(selectAll, 0)));
        std::optional<Value> value;
        switch (sqlite3_column_type(selectAll, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 stored = sqlite3_column_int64(selectAll, 1);
            if (stored >= INT_MIN && stored <= INT_MAX) {
                value = static_cast<int>(stored);
            }
            break;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 1));
            value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(selectAll, 1)));
            break;
        }
        default:
            break;
        }
        if (!value) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 1));
            unreadable.insert_or_assign(
                key, text != nullptr ? std::string(text, static_cast<std::size_t>(
                                                             sqlite3_column_bytes(selectAll, 1)))
                                     : std::string());
        }
        values.insert_or_assign(std::move(key), std::move(value));
    }
    sqlite3_finalize(selectAll);
    if (rc != SQLITE_DONE) {
        std::string message =
            "progress store " + path.string() + ": cannot read it: " + ErrorText(db, rc);
        Release();
        throw std::runtime_error(message);
    }
}

// A value of the other kind reads as the default, as in the in-memory store.
int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end() || !it->second || !std::holds_alternative<int>(*it->second)) {
        return defaultValue;
    }
    return std::get<int>(*it->second);
}

std::string SqliteKeyValueStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end() || !it->second || !std::holds_alternative<std::string>(*it->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(*it->second);
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    return values.contains(key);
}

std::vector<IKeyValueStore::Entry> SqliteKeyValueStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        if (value) {
            entries.push_back({key, *value});
        }
    }
    return entries;
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    const auto it = values.find(key);
    if (it != values.end() && !(it->second && std::holds_alternative<int>(*it->second)) &&
        !values.contains(UnreadableKey(key))) {
        const Batch together(*this); // the copy and the value over it in one commit
        KeepUnreadable(it->first);
        SetInt(key, value);
        return;
    }
    values.insert_or_assign(std::string(key), Value(value));
    unreadable.erase(std::string(key));
    Save(key);
}

void SqliteKeyValueStore::KeepUnreadable(std::string_view key) {
    const auto it = values.find(key);
    const std::string side = UnreadableKey(key);
    std::string old;
    if (it->second) {
        old = std::get<std::string>(*it->second);
    } else if (const auto raw = unreadable.find(key); raw != unreadable.end()) {
        old = raw->second;
    }
    Log::Write("progress store " + path.string() + ": " + std::string(key) + " held \"" + old +
               "\", which is no number the game can use; kept it as " + side);
    values.insert_or_assign(side, Value(std::move(old)));
    Save(side);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    unreadable.erase(std::string(key));
    values.insert_or_assign(std::string(key), Value(std::string(value)));
    Save(key);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return; // the file has no such key either, or it is unsaved and stays absent
    }
    values.erase(it);
    unreadable.erase(std::string(key));
    Save(key);
}

bool SqliteKeyValueStore::Retry() {
    return unsaved.empty() || SaveUnsaved();
}

void SqliteKeyValueStore::EndBatch(bool durable) {
    if (pending.empty()) {
        return;
    }
    unsaved.merge(pending);
    pending.clear();
    SaveUnsaved(durable);
}

void SqliteKeyValueStore::Save(std::string_view key) {
    if (Batching()) {
        pending.emplace(key);
        return;
    }
    // Once a write is refused, each later one joins the unsaved keys and they go together,
    // so the file never holds a later write without the earlier ones.
    if (unsaved.empty()) {
        const int rc = WriteKey(key);
        if (rc == SQLITE_OK) {
            return;
        }
        unsaved.emplace(key);
        Refused(rc);
        return;
    }
    unsaved.emplace(key);
    SaveUnsaved();
}

int SqliteKeyValueStore::WriteKey(std::string_view key) {
    const auto it = values.find(key);
    sqlite3_stmt* statement = it != values.end() ? upsertValue : deleteValue;
    int rc =
        sqlite3_bind_text(statement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && it != values.end()) {
        // Only the game's own writes are ever unsaved, and those have a kind.
        const Value& value = it->second.value();
        if (const int* number = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int64(statement, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text(statement, 2, TextOf(text), static_cast<int>(text.size()),
                                   SQLITE_STATIC);
        }
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (++writes == killAtWrite) {
        ::raise(SIGKILL);
    }
    return rc;
}

bool SqliteKeyValueStore::SaveUnsaved(bool durable) {
    // A rollback that failed may have left a transaction open; nothing of it was kept.
    if (sqlite3_get_autocommit(db) == 0) {
        Run(db, "ROLLBACK");
    }
    // Only outside a transaction does SQLite take a new level of syncing.
    if (durable) {
        Run(db, "PRAGMA synchronous=FULL");
    }
    int rc = Run(db, "BEGIN IMMEDIATE");
    for (auto it = unsaved.begin(); rc == SQLITE_OK && it != unsaved.end(); ++it) {
        rc = WriteKey(*it);
    }
    if (rc == SQLITE_OK) {
        rc = Run(db, "COMMIT");
    }
    if (durable) {
        if (sqlite3_get_autocommit(db) == 0) {
            Run(db, "ROLLBACK");
        }
        Run(db, "PRAGMA synchronous=NORMAL");
    }
    if (rc != SQLITE_OK) {
        Refused(rc);
        return false;
    }
    unsaved.clear();
    if (refusing) {
        refusing = false;
        onWriteRecovered.Raise();
    }
    return true;
}

void SqliteKeyValueStore::Refused(int rc) {
    // SQLite may or may not have rolled back by itself; the file must keep its last commit.
    if (sqlite3_get_autocommit(db) == 0) {
        Run(db, "ROLLBACK");
    }
    if (refusing) {
        return;
    }
    refusing = true;
    onWriteFailed.Raise(RefusalLine(rc));
}
