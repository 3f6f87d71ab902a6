// SQLite save file: open, check and load at start; batched upserts on each commit; damaged files
// moved aside rather than replaced.
#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/StoredValue.h"

namespace fs = std::filesystem;

namespace {
// Long enough to ride out another connection's short write at start-up, short enough that a
// second running copy of the game fails fast instead of hanging.
constexpr int OPEN_BUSY_TIMEOUT_MS = 250;
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm", "-journal"};
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Codes that say the bytes on disk are not a usable database of our schema. Anything else (busy,
// locked, permission, I/O, out of memory) is about reaching the file, not about its contents.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

std::string ErrorText(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Turns a failed SQLite call during loading into a "damaged" verdict (false, with the reason) or
// throws when the failure is about access rather than contents.
bool Fail(sqlite3* db, int rc, const fs::path& path, std::string& problem) {
    std::string text = ErrorText(db, rc);
    if (!IsDamage(rc)) throw std::runtime_error("cannot use the save file " + path.string() + ": " + text);
    problem = text;
    return false;
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
}

std::string Text(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

bool SameNoCase(const std::string& a, const char* b) { return sqlite3_stricmp(a.c_str(), b) == 0; }

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// The checks a file must pass to count as a save: an intact SQLite database that is empty (a new
// save) or has a prefs table with exactly our columns. `value` must have no type affinity: with
// one, SQLite would convert our ints and floats into each other on the way in.
bool CheckSchema(sqlite3* db, const fs::path& path, bool& empty, std::string& problem) {
    Statement s(nullptr, &sqlite3_finalize);
    int rc = SQLITE_OK;
    // The first read of the header: garbage bytes fail here.
    if ((rc = Prepare(db, "PRAGMA quick_check", s)) != SQLITE_OK) return Fail(db, rc, path, problem);
    if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return Fail(db, rc, path, problem);
    if (std::string verdict = Text(s.get(), 0); verdict != "ok") {
        problem = "integrity check: " + verdict;
        return false;
    }
    if ((rc = Prepare(db,
                      "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'prefs' THEN 1 END) "
                      "FROM sqlite_master",
                      s)) != SQLITE_OK)
        return Fail(db, rc, path, problem);
    if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return Fail(db, rc, path, problem);
    empty = sqlite3_column_int(s.get(), 0) == 0;
    const bool hasTable = sqlite3_column_int(s.get(), 1) == 1;
    if (empty) return true;
    if (!hasTable) {
        problem = "it has no prefs table";
        return false;
    }
    if ((rc = Prepare(db, "PRAGMA table_info(prefs)", s)) != SQLITE_OK) return Fail(db, rc, path, problem);
    int columns = 0;
    bool matches = true;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        ++columns;
        const std::string name = Text(s.get(), 1);
        const std::string type = Text(s.get(), 2);
        const bool notNull = sqlite3_column_int(s.get(), 3) != 0;
        const int pk = sqlite3_column_int(s.get(), 5);
        if (name == "key")
            matches = matches && SameNoCase(type, "TEXT") && pk == 1;
        else if (name == "type")
            matches = matches && SameNoCase(type, "TEXT") && notNull && pk == 0;
        else if (name == "value")
            matches = matches && (type.empty() || SameNoCase(type, "BLOB")) && notNull && pk == 0;
        else
            matches = false;
    }
    if (rc != SQLITE_DONE) return Fail(db, rc, path, problem);
    if (!matches || columns != 3) {
        problem = "the prefs table does not have the columns key, type, value";
        return false;
    }
    return true;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

bool AnyExists(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return true;
    for (const char* suffix : SIDE_FILE_SUFFIXES)
        if (fs::exists(fs::symlink_status(WithSuffix(path, suffix), ec))) return true;
    return false;
}

// Moves `from` to `to` without ever replacing an existing `to`: a hard link fails on an existing
// name, where rename would silently overwrite it. File systems without hard links fall back to
// rename after a check.
void MoveNoReplace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (!ec) {
        fs::remove(from, ec);
        if (!ec) return;
        fs::remove(to);  // keep a single copy, under the old name
    } else if (ec == std::errc::file_exists) {
        throw std::runtime_error("cannot move " + from.string() + " aside: " + to.string() + " exists");
    }
    if (fs::exists(fs::symlink_status(to, ec)))
        throw std::runtime_error("cannot move " + from.string() + " aside: " + to.string() + " exists");
    fs::rename(from, to, ec);
    if (ec) throw std::runtime_error("cannot move " + from.string() + " aside: " + ec.message());
}

// Renames the save file and whichever side files exist to "<name>.damaged-<stamp>[-n]"
// (side files keep their suffix after it, so SQLite can still open the set together).
fs::path MoveAside(const fs::path& path) {
    const std::string stamp = UtcStamp();
    fs::path target;
    for (int n = 1;; ++n) {
        std::string name = path.filename().string() + ".damaged-" + stamp;
        if (n > 1) name.append(1, '-').append(std::to_string(n));
        target = path.parent_path() / name;
        if (!AnyExists(target)) break;
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) MoveNoReplace(path, target);
    for (const char* suffix : SIDE_FILE_SUFFIXES) {
        fs::path side = WithSuffix(path, suffix);
        if (fs::exists(fs::symlink_status(side, ec))) MoveNoReplace(side, WithSuffix(target, suffix));
    }
    return target;
}
}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& path) {
    if (path.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            throw std::runtime_error("cannot create the save folder " + path.parent_path().string() + ": " +
                                     ec.message());
    }
    // Before anything is looked at or moved: a second copy of the game stops here.
    std::unique_ptr<SaveLock> lock = SaveLock::Acquire(path);
    // A journal left without its database would be replayed into the new file and bring back
    // a save the player deleted; it goes aside like a damaged file.
    if (!fs::exists(path) && AnyExists(path)) {
        fs::path aside = MoveAside(path);
        Log::Warning("save file " + path.string() +
                     " is missing but its journal files remain; moved them to " + aside.string() +
                     "-* and started a new save");
    }

    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path));
    std::string problem;
    bool fresh = false;
    if (!store->Load(problem)) {
        store.reset();  // closes the file before it moves
        fs::path aside = MoveAside(path);
        std::string what = "started a new save";
        std::string why;
        for (const fs::path& backup : SaveBackups::List(path)) {
            if (!IsReadableSave(backup, why)) continue;
            sqlite3* source = nullptr;
            const bool opened =
                sqlite3_open_v2(backup.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
            try {
                if (opened) SaveBackups::Write(source, path);
            } catch (const std::runtime_error& e) {
                Log::Warning(std::string("could not restore a backup: ") + e.what());
                sqlite3_close_v2(source);
                continue;
            }
            sqlite3_close_v2(source);
            if (!opened) continue;
            const auto made = SaveBackups::TimeOf(backup);
            what = "restored the backup " + backup.string() + " made " +
                   SaveBackups::Age(made.value_or(0), std::time(nullptr)) +
                   " ago; progress since then is lost";
            break;
        }
        Log::Warning("save file " + path.string() + " could not be read (" + problem + "); moved it to " +
                     aside.string() + " and " + what);
        store.reset(new SqlitePrefsStore(path));
        if (!store->Load(problem))
            throw std::runtime_error("cannot create the save file " + path.string() + ": " + problem);
        fresh = what == "started a new save";
    }
    store->lock = std::move(lock);
    // A copy of what was found, before the game writes anything into it.
    if (!fresh && !store->values.Empty()) store->Backup();
    return store;
}

bool SqlitePrefsStore::IsReadableSave(const fs::path& file, std::string& problem) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        problem = "no such file";
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool ok = false;
    if (rc != SQLITE_OK) {
        problem = ErrorText(db, rc);
    } else {
        bool empty = false;
        try {
            ok = CheckSchema(db, file, empty, problem);
            if (ok && empty) {
                problem = "it holds no save";
                ok = false;
            }
        } catch (const std::runtime_error& e) {
            problem = e.what();
        }
    }
    sqlite3_close_v2(db);
    return ok;
}

void SqlitePrefsStore::Export(const fs::path& save, const fs::path& file) {
    std::string problem;
    if (!fs::exists(save)) throw std::runtime_error("there is no save file at " + save.string());
    sqlite3* db = nullptr;
    // Read-write without create: a reader of a WAL database may need to make its -shm index.
    int rc = sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    bool empty = false;
    try {
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot open the save file " + save.string() + ": " + ErrorText(db, rc));
        sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
        if (!CheckSchema(db, save, empty, problem))
            throw std::runtime_error("the save file " + save.string() + " cannot be read: " + problem);
        SaveBackups::Write(db, file);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

void SqlitePrefsStore::Import(const fs::path& save, const fs::path& file) {
    std::string problem;
    if (!IsReadableSave(file, problem))
        throw std::runtime_error(file.string() + " is not a save file of this game (" + problem +
                                 "); the save is unchanged");
    if (save.has_parent_path()) fs::create_directories(save.parent_path());
    std::unique_ptr<SaveLock> lock = SaveLock::Acquire(save);
    // The new save is made whole beside the old one first; only then does anything change.
    const fs::path incoming = save.string() + ".import-" + std::to_string(::getpid());
    {
        sqlite3* source = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
        try {
            if (rc != SQLITE_OK)
                throw std::runtime_error("cannot open " + file.string() + ": " + ErrorText(source, rc));
            SaveBackups::Write(source, incoming);
        } catch (...) {
            sqlite3_close_v2(source);
            throw;
        }
        sqlite3_close_v2(source);
    }
    if (!IsReadableSave(incoming, problem)) {
        fs::remove(incoming);
        throw std::runtime_error(file.string() + " is not a save file of this game (" + problem +
                                 "); the save is unchanged");
    }
    if (fs::exists(save)) {
        std::string note;
        if (IsReadableSave(save, note)) {
            sqlite3* old = nullptr;
            int rc = sqlite3_open_v2(save.c_str(), &old, SQLITE_OPEN_READWRITE, nullptr);
            try {
                if (rc != SQLITE_OK) throw std::runtime_error(ErrorText(old, rc));
                Log::Info("save file " + save.string() + " kept as " + SaveBackups::Make(old, save).string());
            } catch (const std::runtime_error& e) {
                sqlite3_close_v2(old);
                fs::remove(incoming);
                throw std::runtime_error("cannot keep a backup of the save file " + save.string() + " (" +
                                         e.what() + "); the save is unchanged");
            }
            sqlite3_close_v2(old);  // the last connection folds the journal back and removes it
        } else {
            Log::Warning("save file " + save.string() + " could not be read (" + note + "); moved it to " +
                         MoveAside(save).string());
        }
    }
    // Side files of the old save would be replayed into the new one.
    for (const char* suffix : SIDE_FILE_SUFFIXES) fs::remove(WithSuffix(save, suffix));
    fs::rename(incoming, save);
}

SqlitePrefsStore::SqlitePrefsStore(fs::path path)
    : CachedPrefsStore("save file " + path.string()), path(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    Commit();
    Close();
}

bool SqlitePrefsStore::Load(std::string& problem) {
    // NOMUTEX: one thread owns the store, so SQLite's own locking is pure overhead.
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot open the save file " + path.string() + ": " + ErrorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
    // SQLite quietly opens a file it may not write read-only; a run that cannot save must not start.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw std::runtime_error("the save file " + path.string() +
                                 " is read-only; the game would not be able to save progress");
    // Until the file has passed its checks, closing must leave it as found: by default the last
    // connection to close folds the -wal into the main file and deletes it, which would rewrite
    // a damaged file (or lose its journal) before it is moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool empty = false;
    if (!CheckSchema(db, path, empty, problem)) return false;
    if (!empty && !LoadRows(problem)) return false;

    Statement s(nullptr, &sqlite3_finalize);
    // WAL lets a commit append to one file instead of rewriting pages under a rollback journal.
    // synchronous=NORMAL then skips the fsync on each commit and syncs only at checkpoints: a
    // killed process loses nothing committed (the data is in the OS already) and a power cut can
    // lose the last few commits but never corrupts the file. For a game saving every frame that
    // is the right trade; FULL would put a disk flush (milliseconds) into each frame.
    if ((rc = Prepare(db, "PRAGMA journal_mode=WAL", s)) != SQLITE_OK ||
        (rc = sqlite3_step(s.get())) != SQLITE_ROW)
        return Fail(db, rc, path, problem);
    if (Text(s.get(), 0) != "wal")
        Log::Warning("save file " + path.string() + " cannot use WAL mode; saving will be slower");
    s.reset();
    // The save is a few kilobytes: fold the journal back every few pages and cut it back after,
    // so it never grows into the free space of a nearly full disk.
    const std::string pragmas =
        "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(JOURNAL_LIMIT) +
        "; PRAGMA wal_autocheckpoint=" + std::to_string(CHECKPOINT_PAGES);
    if ((rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(db, rc, path, problem);
    // Another program holding the write lock would leave the whole run unsaved: find out now.
    if ((rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        throw std::runtime_error("cannot write the save file " + path.string() + ": " + ErrorText(db, rc));
    if (empty && (rc = sqlite3_exec(db, CREATE_TABLE_SQL, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        std::string text = ErrorText(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (IsDamage(rc)) {
            problem = text;
            return false;
        }
        throw std::runtime_error("cannot write the save file " + path.string() + ": " + text);
    }
    if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        std::string text = ErrorText(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error("cannot write the save file " + path.string() + ": " + text);
    }

    PrepareStatements();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on a busy file must not stall a frame: the commit fails at once and retries later.
    sqlite3_busy_timeout(db, 0);
    return true;
}

bool SqlitePrefsStore::ReadValue(sqlite3_stmt* row, const std::string& type, StoredValue& value,
                                 std::string& why) {
    StoredValue::Storage storage = StoredValue::Storage::Null;
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER:
            storage = StoredValue::Storage::Integer;
            break;
        case SQLITE_FLOAT:
            storage = StoredValue::Storage::Real;
            break;
        case SQLITE_TEXT:
            storage = StoredValue::Storage::Text;
            break;
        case SQLITE_BLOB:
            storage = StoredValue::Storage::Blob;
            break;
        default:
            break;
    }
    const std::string text = storage == StoredValue::Storage::Text ? Text(row, 2) : std::string();
    return StoredValue::Read(storage, sqlite3_column_int64(row, 2), sqlite3_column_double(row, 2), text, type,
                             value, why);
}

bool SqlitePrefsStore::LoadRows(std::string& problem) {
    Statement s(nullptr, &sqlite3_finalize);
    int rc = SQLITE_OK;
    if ((rc = Prepare(db, "SELECT key, type, value FROM prefs", s)) != SQLITE_OK)
        return Fail(db, rc, path, problem);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) {
            Log::Warning("save file " + path.string() + ": skipped a row whose key is not text");
            continue;
        }
        const std::string key = Text(s.get(), 0);
        const std::string type = Text(s.get(), 1);
        StoredValue value;
        std::string why;
        if (!ReadValue(s.get(), type, value, why)) {
            Log::Warning(StoredValue::Absent("save file " + path.string(), key, why));
            continue;
        }
        values.Load(key, std::move(value));
    }
    if (rc != SQLITE_DONE) return Fail(db, rc, path, problem);
    return true;
}

void SqlitePrefsStore::PrepareStatements() {
    const struct {
        const char* sql;
        sqlite3_stmt** out;
    } statements[] = {
        {"BEGIN IMMEDIATE", &beginStatement},
        {"INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
         &upsertStatement},
        {"COMMIT", &commitStatement},
        {"ROLLBACK", &rollbackStatement},
    };
    for (const auto& st : statements) {
        int rc = sqlite3_prepare_v3(db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.out, nullptr);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot prepare the save file " + path.string() + ": " +
                                     ErrorText(db, rc));
    }
}

void SqlitePrefsStore::Close() {
    for (sqlite3_stmt** s : {&beginStatement, &upsertStatement, &commitStatement, &rollbackStatement}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
}

void SqlitePrefsStore::Commit() {
    if (values.Changed().empty() || !db) return;
    std::string error;
    int code = SQLITE_OK;
    bool ok = RunCommit(error, code);
    if (!ok && (code & 0xff) == SQLITE_FULL) {
        // The disk is full: folding the journal back into the file frees its space; try once more.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        ok = RunCommit(error, code);
    }
    if (ok) {
        values.Saved();
        if (!problem.empty()) {
            problem.clear();
            Log::Info("save file " + path.string() + " is being written again");
        }
        return;
    }
    // The latest reason is the one shown; each new reason is logged once.
    const std::string reason = error.empty() ? "unknown error" : error;
    if (reason != problem) {
        problem = reason;
        Log::Warning("could not write the save file " + path.string() + " (" + problem +
                     "); the changes are kept and retried");
    }
}

void SqlitePrefsStore::Tick(double seconds) {
    sinceBackup += seconds;
    if (sinceBackup < BACKUP_INTERVAL) return;
    sinceBackup = 0.0;
    Backup();
}

bool SqlitePrefsStore::Backup() {
    if (!db) return false;
    try {
        (void)SaveBackups::Make(db, path);
        return true;
    } catch (const std::runtime_error& e) {
        Log::Warning(std::string("could not back up the save file: ") + e.what());
        return false;
    }
}

bool SqlitePrefsStore::RunCommit(std::string& error, int& code) {
    auto step = [](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    };
    auto abandon = [&] {
        // Take the failing call's message before ROLLBACK replaces it.
        error = sqlite3_errmsg(db);
        code = sqlite3_extended_errcode(db);
        if (!sqlite3_get_autocommit(db)) step(rollbackStatement);
        return false;
    };
    if (step(beginStatement) != SQLITE_DONE) return abandon();
    for (const PrefsCache::Node* node : values.Changed()) {
        const std::string& key = node->first;
        const PrefsCache::Entry& e = node->second;
        sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (!e.isFloat) {
            sqlite3_bind_text(upsertStatement, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsertStatement, 3, e.intValue);
        } else {
            sqlite3_bind_text(upsertStatement, 2, "float", 5, SQLITE_STATIC);
            sqlite3_bind_double(upsertStatement, 3, static_cast<double>(e.floatValue));
        }
        if (step(upsertStatement) != SQLITE_DONE) return abandon();
    }
    if (step(commitStatement) != SQLITE_DONE) return abandon();
    return true;
}
