#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/SqliteKeyValueStoreImpl.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;
using sqlite_store::ErrorText;
using sqlite_store::Run;

namespace {

// Another tool (the sqlite3 shell, a backup) may hold the file briefly; a copy of the game
// never does, the lock file keeps it out before SQLite is involved.
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict { Ok, Damaged, Failed };

struct Attempt {
    Verdict verdict = Verdict::Failed;
    std::string detail;
    sqlite3* db = nullptr;
};

// Only a file SQLite itself calls damaged is sent aside. Anything else (a file it may not
// open, a failing or full disk, a folder or a pipe where the file or its log should be)
// says nothing of what the file holds: the store is refused and left where it is, or the
// next run would start from nothing with the progress out of sight.
Verdict Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Verdict::Damaged;
    default:
        return Verdict::Failed;
    }
}

Attempt Refuse(sqlite3* db, Verdict verdict, std::string detail) {
    sqlite3_close(db);
    return {verdict, std::move(detail), nullptr};
}

// Opens and checks the file. Nothing is written to an existing file until it has passed the
// checks, and a failed check never checkpoints a WAL into it.
Attempt TryOpen(const fs::path& path) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        return Refuse(db, Classify(rc), ErrorText(db, rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (existed && sqlite3_db_readonly(db, "main") == 1) {
        return Refuse(db, Verdict::Failed, "the file is read-only");
    }

    // The lock file already keeps every other copy out, so the connection may hold SQLite's
    // own lock for good: statements skip taking and dropping it, and the WAL index lives in
    // memory instead of a -shm file. It is also what lets the store answer reads from
    // memory: nothing else can change the file. (Outside tools cannot read the store while
    // the game runs.) Taken before the first read, so no -shm file is ever made: a full
    // disk at launch does not stop the store from opening and reading.
    std::string locking;
    rc = Run(db, "PRAGMA locking_mode=EXCLUSIVE", &locking);
    if (rc != SQLITE_OK) {
        return Refuse(db, Classify(rc), ErrorText(db, rc));
    }
    std::string check;
    rc = Run(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        return Refuse(db, Classify(rc), ErrorText(db, rc));
    }
    if (check != "ok") {
        return Refuse(db, Verdict::Damaged, "integrity check: " + check);
    }
    std::string columns;
    rc = Run(db, "SELECT group_concat(name, ',') FROM pragma_table_info('kv')", &columns);
    if (rc != SQLITE_OK) {
        return Refuse(db, Classify(rc), ErrorText(db, rc));
    }
    if (columns.empty()) {
        std::string objects;
        rc = Run(db, "SELECT count(*) FROM sqlite_schema", &objects);
        if (rc != SQLITE_OK) {
            return Refuse(db, Classify(rc), ErrorText(db, rc));
        }
        if (objects != "0") {
            return Refuse(db, Verdict::Damaged, "a database of something else");
        }
    } else if (columns != "key,value") {
        return Refuse(db, Verdict::Damaged, "unexpected columns " + columns);
    }

    std::string mode;
    rc = Run(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK || mode != "wal") {
        return Refuse(db, Verdict::Failed,
                      rc != SQLITE_OK ? ErrorText(db, rc) : "cannot use WAL mode (" + mode + ")");
    }
    // NORMAL in WAL mode: a commit has handed its frames to the kernel when it returns, so it
    // survives a crash or SIGKILL of the game; only a power cut or kernel crash can lose the
    // last commits, and never corrupts the file. FULL would add an fsync to every write.
    rc = Run(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) {
        rc = Run(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) "
                     "WITHOUT ROWID");
    }
    if (rc != SQLITE_OK) {
        return Refuse(db, Verdict::Failed, ErrorText(db, rc));
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Verdict::Ok, {}, db};
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Renames the store and its companions to a free name beside it. The WAL must go with the
// file: left behind, SQLite could replay the old frames into the fresh store.
bool MoveAside(const fs::path& path, std::string_view reason, fs::path& aside, std::string& error) {
    const std::string base = path.string() + "." + std::string(reason) + "-" + Stamp();
    for (int n = 0;; ++n) {
        std::string name = base;
        if (n > 0) {
            name += '-';
            name += std::to_string(n);
        }
        aside = name;
        std::error_code ec;
        bool taken = fs::exists(fs::symlink_status(aside, ec));
        for (const char* companion : kCompanions) {
            taken = taken || fs::exists(fs::symlink_status(WithSuffix(aside, companion), ec));
        }
        if (!taken) {
            break;
        }
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot move it aside to " + aside.string() + ": " + ec.message();
        return false;
    }
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(path, companion);
        if (fs::exists(fs::symlink_status(from, ec))) {
            fs::rename(from, WithSuffix(aside, companion), ec);
            if (ec) {
                error = "cannot move " + from.string() + " aside: " + ec.message();
                return false;
            }
        }
    }
    return true;
}

} // namespace

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Open(const fs::path& path) {
    OpenResult result;
    const std::string name = "progress store " + path.string();
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            result.error = name + ": cannot create its folder: " + ec.message();
            return result;
        }
    }

    const fs::path lockPath = WithSuffix(path, ".lock");
    int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) {
        result.error = name + ": cannot open " + lockPath.string() + ": " + std::strerror(errno);
        return result;
    }
    // flock locks belong to the open file: a second open in this process is refused as well,
    // and the kernel drops the lock when a holder dies, even by SIGKILL.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(lockFd);
        result.error = err == EWOULDBLOCK ? name + " is in use by another running copy of the game"
                                          : name + ": cannot lock " + lockPath.string() + ": " +
                                                std::strerror(err);
        return result;
    }

    // SQLite would take a pipe in the log's place for an empty log and only fail at the
    // first write; anything but a plain file there is refused before SQLite sees it.
    for (const fs::path& part :
         {path, WithSuffix(path, "-wal"), WithSuffix(path, "-shm"), WithSuffix(path, "-journal")}) {
        const fs::file_status status = fs::status(part, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            ::close(lockFd);
            result.error = name + " cannot be opened (" + part.string() +
                           " is not a plain file); it is left as it is";
            return result;
        }
    }

    Attempt attempt = TryOpen(path);
    if (attempt.verdict == Verdict::Damaged) {
        std::string moveError;
        if (!MoveAside(path, "damaged", result.movedAside, moveError)) {
            ::close(lockFd);
            result.movedAside.clear();
            result.error = name + " is damaged (" + attempt.detail + ") and " + moveError;
            return result;
        }
        const std::string line = name + " is damaged (" + attempt.detail + "); kept it as " +
                                 result.movedAside.string() + " and started a fresh store";
        std::cerr << line << '\n';
        Log::Write(line);
        attempt = TryOpen(path);
    }
    if (attempt.verdict != Verdict::Ok) {
        ::close(lockFd);
        result.error = name + " cannot be opened (" + attempt.detail + "); it is left as it is";
        return result;
    }
    try {
        result.store.reset(new SqliteKeyValueStore(path, attempt.db, lockFd));
    } catch (const std::runtime_error& e) {
        result.error = e.what();
    }
    return result;
}
