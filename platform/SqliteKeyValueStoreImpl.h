#pragma once

// Shared by the SQLite store's two sources (opening, and the values); nothing else
// includes it.

#include <sqlite3.h>
#include <string>

namespace sqlite_store {

inline std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) == rc) {
        return sqlite3_errmsg(db);
    }
    return sqlite3_errstr(rc);
}

// Runs one statement to the end; `firstText` receives the first column of the first row.
inline int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    bool first = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && first && firstText != nullptr) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstText = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = first && rc != SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace sqlite_store
