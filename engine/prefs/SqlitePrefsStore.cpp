// SQLite save file: open, check and load at start; batched upserts on each commit; damaged files
// moved aside rather than replaced.
#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/platform/Log.h"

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
    if (!IsDamage(rc)) throw std::runtime_error("cannot read the save file " + path.string() + ": " + text);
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
    if (store->Load(problem)) return store;
    store.reset();  // closes the file before it moves

    fs::path aside = MoveAside(path);
    Log::Warning("save file " + path.string() + " could not be read (" + problem + "); moved it to " +
                 aside.string() + " and started a new save");
    store.reset(new SqlitePrefsStore(path));
    if (!store->Load(problem))
        throw std::runtime_error("cannot create the save file " + path.string() + ": " + problem);
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(fs::path path) : path(std::move(path)) { dirty.reserve(64); }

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
    // Until the file has passed its checks, closing must leave it as found: by default the last
    // connection to close folds the -wal into the main file and deletes it, which would rewrite
    // a damaged file (or lose its journal) before it is moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Statement s(nullptr, &sqlite3_finalize);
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
    const bool empty = sqlite3_column_int(s.get(), 0) == 0;
    const bool hasTable = sqlite3_column_int(s.get(), 1) == 1;

    if (!empty) {
        if (!hasTable) {
            problem = "it has no prefs table";
            return false;
        }
        if (!CheckColumns(problem) || !LoadRows(problem)) return false;
    }
    s.reset();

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
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(db, rc, path, problem);
    if (empty && (rc = sqlite3_exec(db, CREATE_TABLE_SQL, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Fail(db, rc, path, problem);

    PrepareStatements();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on a busy file must not stall a frame: the commit fails at once and retries later.
    sqlite3_busy_timeout(db, 0);
    return true;
}

bool SqlitePrefsStore::CheckColumns(std::string& problem) {
    Statement s(nullptr, &sqlite3_finalize);
    int rc = SQLITE_OK;
    // Columns must be exactly ours. `value` must have no type affinity: with one, SQLite
    // would convert our ints and floats into each other on the way in.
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
        problem = "the prefs table has other columns than key, type, value";
        return false;
    }
    return true;
}

bool SqlitePrefsStore::LoadRows(std::string& problem) {
    Statement s(nullptr, &sqlite3_finalize);
    int rc = SQLITE_OK;
    if ((rc = Prepare(db, "SELECT key, type, value FROM prefs", s)) != SQLITE_OK)
        return Fail(db, rc, path, problem);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) {
            problem = "a key is not text";
            return false;
        }
        const std::string key = Text(s.get(), 0);
        const std::string type = Text(s.get(), 1);
        const int storage = sqlite3_column_type(s.get(), 2);
        Entry entry;
        if (type == "int" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s.get(), 2);
            if (v < INT_MIN || v > INT_MAX) {
                problem = "key \"" + key + "\" holds an int out of range";
                return false;
            }
            entry.type = Type::Int;
            entry.intValue = static_cast<int>(v);
        } else if (type == "float" && storage == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(s.get(), 2);
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
                problem = "key \"" + key + "\" holds a float out of range";
                return false;
            }
            entry.type = Type::Float;
            entry.floatValue = static_cast<float>(v);
        } else {
            problem = "key \"" + key + "\" has type \"" + type + "\" with a value of the wrong kind";
            return false;
        }
        values.emplace(key, entry);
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

bool SqlitePrefsStore::HasKey(const std::string& key) const { return values.find(key) != values.end(); }

int SqlitePrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    return it != values.end() && it->second.type == Type::Int ? it->second.intValue : defaultValue;
}

float SqlitePrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    return it != values.end() && it->second.type == Type::Float ? it->second.floatValue : defaultValue;
}

SqlitePrefsStore::Entry& SqlitePrefsStore::Touch(const std::string& key) {
    auto it = values.try_emplace(key).first;
    if (!it->second.dirty) {
        dirty.push_back(&*it);
        it->second.dirty = true;
    }
    return it->second;
}

void SqlitePrefsStore::SetInt(const std::string& key, int value) {
    Entry& e = Touch(key);
    e.type = Type::Int;
    e.intValue = value;
}

void SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    if (!IsStorable(key, value)) return;
    Entry& e = Touch(key);
    e.type = Type::Float;
    e.floatValue = value;
}

void SqlitePrefsStore::Commit() {
    if (dirty.empty() || !db) return;
    std::string error;
    if (RunCommit(error)) {
        for (Map::value_type* node : dirty) node->second.dirty = false;
        dirty.clear();
        if (commitFailing) {
            commitFailing = false;
            Log::Info("save file " + path.string() + " is being written again");
        }
        return;
    }
    if (!commitFailing) {
        commitFailing = true;
        Log::Warning("could not write the save file " + path.string() + " (" + error +
                     "); the changes are kept and retried");
    }
}

bool SqlitePrefsStore::RunCommit(std::string& error) {
    auto step = [](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    };
    auto abandon = [&] {
        // Take the failing call's message before ROLLBACK replaces it.
        error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) step(rollbackStatement);
        return false;
    };
    if (step(beginStatement) != SQLITE_DONE) return abandon();
    for (Map::value_type* node : dirty) {
        const std::string& key = node->first;
        const Entry& e = node->second;
        sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (e.type == Type::Int) {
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
