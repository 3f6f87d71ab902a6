// A second connection to a save file, as an outside tool or another process would have.
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Owns one SQLite connection for its lifetime. It cannot be copied, because two owners would close
// the same handle. SQLite errors in its calls become exceptions, so a failed setup step stops the
// test.
class SqlitePeer {
public:
    explicit SqlitePeer(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("peer open failed");
    }
    ~SqlitePeer() { sqlite3_close(db); }
    SqlitePeer(const SqlitePeer&) = delete;
    SqlitePeer& operator=(const SqlitePeer&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocated the message, so it is copied before being freed and is still there
            // for the exception.
            std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + text);
        }
    }
    // key -> "type/storage class/value"
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> out;
        sqlite3_stmt* s = nullptr;
        // `typeof` gives the form really stored, whatever the label says: 72.0 under the label int
        // comes out as "int/real/72.0". Joining with NULL gives NULL, hence the null check on the
        // second column.
        if (sqlite3_prepare_v2(db, "SELECT key, type || '/' || typeof(value) || '/' || value FROM prefs", -1,
                               &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(s, 0);
            const unsigned char* v = sqlite3_column_text(s, 1);
            out[k ? reinterpret_cast<const char*>(k) : "NULL"] =
                v ? reinterpret_cast<const char*>(v) : "NULL";
        }
        // A connection with an unfinished statement refuses `sqlite3_close`, so the statement must
        // be released first.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db = nullptr;
};
