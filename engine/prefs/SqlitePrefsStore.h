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
// side files follow it under the same new name, a warning names both paths, and the newest
// backup that reads as a save is copied into its place (a new database when there is none). A
// file that merely cannot be reached or written (another copy of the game, another program's
// lock, no permission, I/O error) is left alone and Open throws std::runtime_error instead.
//
// One bad row does not spoil the rest: a value that reads as a number is converted to the kind
// the caller asks for (clamped, with a warning, when it does not fit); a value that does not (a
// blob, NULL, text that is no number) counts as absent, with a warning naming its key.
//
// The journal is kept small, so the game keeps saving on a nearly full disk: it is folded back
// every few pages and cut back to JOURNAL_LIMIT bytes; a commit refused for lack of space folds
// it back and tries again at once.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/CachedPrefsStore.h"
#include "engine/prefs/SaveLock.h"

class StoredValue;
struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsStore : public CachedPrefsStore {
public:
    // Opens or creates the save file at `path`, creating its folder. Throws std::runtime_error
    // when no database can be opened there at all.
    // Holds an exclusive lock on the save (SaveLock) until destroyed, writes a backup of what it
    // found before anything else is written, and backs up again every BACKUP_INTERVAL seconds
    // of play (Tick).
    [[nodiscard]] static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& path);

    // True when `file` opens as a save of this schema; false with the reason otherwise. Reads only.
    [[nodiscard]] static bool IsReadableSave(const std::filesystem::path& file, std::string& problem);
    // Copies the save at `save` to `file`, whole and consistent (also while a game runs on it).
    // Throws std::runtime_error when there is no readable save or the copy cannot be written.
    static void Export(const std::filesystem::path& save, const std::filesystem::path& file);
    // Replaces the save at `save` with a copy of `file` after checking that `file` is a readable
    // save of this schema; the save it replaces is kept as a backup (or moved aside when it is
    // damaged). Throws std::runtime_error, leaving the save untouched, when `file` is not a
    // readable save or the game is running on `save`.
    static void Import(const std::filesystem::path& save, const std::filesystem::path& file);

    static constexpr double BACKUP_INTERVAL = 600.0;
    static constexpr int JOURNAL_LIMIT = 64 * 1024;
    static constexpr int CHECKPOINT_PAGES = 16;

    // Commits what is still pending, then closes the file.
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // Writes every key set since the last successful commit in one transaction. Never throws:
    // if the file refuses the write (locked, disk full) the keys stay pending for the next
    // commit, one warning is logged and SaveProblem() tells why until a commit succeeds again.
    void Commit() override;
    [[nodiscard]] std::string SaveProblem() const override { return problem; }
    [[nodiscard]] std::size_t Unsaved() const override { return values.Changed().size(); }
    // Counts play time and writes a backup every BACKUP_INTERVAL seconds of it.
    void Tick(double seconds) override;
    // Writes a backup now; false (and a warning) when it cannot be written.
    bool Backup();

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    [[nodiscard]] std::size_t PendingCount() const { return values.Changed().size(); }

private:
    explicit SqlitePrefsStore(std::filesystem::path path);
    // Opens the database at `path`, checks and loads it. Returns false with `problem` set when
    // the file is not a save file of this schema; throws when it cannot be read at all.
    bool Load(std::string& problem);
    // Part of Load: every row into the cache; a row that is no number is left out with a warning.
    bool LoadRows(std::string& problem);
    void PrepareStatements();
    void Close();
    // False with the reason when the transaction was refused and rolled back.
    bool RunCommit(std::string& error, int& code);
    // Reads a row's value; false (with the reason) when it is no number at all.
    static bool ReadValue(sqlite3_stmt* row, const std::string& type, StoredValue& value, std::string& why);

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    std::string problem;  // why the last commit failed; empty while saving works
    double sinceBackup = 0.0;
    std::unique_ptr<SaveLock> lock;
};
