// The save file: preferences kept in one SQLite database, all rows held in memory and the
// changed ones written back in a single transaction per Commit().
//
// Schema (WAL mode):
//   CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)
// type is 'int' (value stored as INTEGER, 32-bit range) or 'float' (value stored as REAL).
// `value` has no declared type, so SQLite keeps each value in the storage class it was given.
//
// Opening never throws a save away. A file that is not a database of this schema is renamed to
// "<name>.damaged-<UTC YYYYMMDDTHHMMSSZ>" (with "-2", "-3"... if taken), its -wal/-shm/-journal
// side files follow it under the same new name, a warning names both paths and a new database
// is made at the path. A file that merely cannot be reached (locked by another process, no
// permission, I/O error) is left alone and Open throws std::runtime_error instead.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsStore : public PrefsStore {
public:
    // Opens or creates the save file at `path`, creating its folder. Throws std::runtime_error
    // when no database can be opened there at all.
    [[nodiscard]] static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& path);

    // Commits what is still pending, then closes the file.
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    [[nodiscard]] bool HasKey(const std::string& key) const override;
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const override;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const override;
    // Sets touch memory only; a key that already exists costs one hash lookup, no allocation.
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    // Writes every key set since the last successful commit in one transaction. Never throws:
    // if the file refuses the write (locked, disk full) the keys stay pending for the next
    // commit and one warning is logged until a commit succeeds again.
    void Commit() override;

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    [[nodiscard]] std::size_t PendingCount() const { return dirty.size(); }

private:
    enum class Type : unsigned char { Int, Float };
    struct Entry {
        Type type = Type::Int;
        bool dirty = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    using Map = std::unordered_map<std::string, Entry>;

    explicit SqlitePrefsStore(std::filesystem::path path);
    // Opens the database at `path`, checks and loads it. Returns false with `problem` set when
    // the file is not a save file of this schema; throws when it cannot be read at all.
    bool Load(std::string& problem);
    // Parts of Load: the prefs table's columns, then every row into `values`.
    bool CheckColumns(std::string& problem);
    bool LoadRows(std::string& problem);
    void PrepareStatements();
    void Close();
    Entry& Touch(const std::string& key);
    // False with the reason when the transaction was refused and rolled back.
    bool RunCommit(std::string& error);

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    // Node pointers stay valid across rehashing, so the pending list can point into the map.
    Map values;
    std::vector<Map::value_type*> dirty;
    bool commitFailing = false;
};
