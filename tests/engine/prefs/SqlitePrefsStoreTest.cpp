// The SQLite save file as another program sees it: schema and rows after a commit, what stays
// out of the file until then, damaged files moved aside, locked files left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/platform/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace fs = std::filesystem;

namespace {
// SQLite keeps the text of a CREATE TABLE statement, so tests compare this string with
// `sqlite_master` exactly. The value column has no declared type, which lets each row keep the
// storage class it was written with.
const char* const SCHEMA = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";

// A second connection, as an outside tool or another process would have.
class Peer {
public:
    // `sqlite3_open` creates a missing file, which is how several of the damaged saves below come
    // into being.
    explicit Peer(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("peer open failed");
    }
    ~Peer() { sqlite3_close(db); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Closing then leaves the -wal in place instead of folding it into the file.
    void KeepJournalOnClose() { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message belongs to SQLite; it is copied first so that it can be freed before the
            // throw.
            std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + text);
        }
    }
    // Every row as text, NULL shown as "NULL".
    std::vector<std::vector<std::string>> Query(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
        std::vector<std::vector<std::string>> rows;
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // SQLite converts numbers to text here and returns a null pointer for NULL. The
                // text is only valid until the next step, so the row stores a copy.
                const unsigned char* t = sqlite3_column_text(s, c);
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
        }
        // An open statement would keep its read snapshot, and later queries on this peer could
        // then miss newer commits. It would also stop the connection from closing.
        sqlite3_finalize(s);
        return rows;
    }
    // key -> "type/storage class/value"
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> out;
        // The middle part is the real storage class, so a float written as 1.5 reads
        // "float/real/1.5".
        for (const auto& r : Query("SELECT key, type || '/' || typeof(value) || '/' || value FROM prefs"))
            out[r[0]] = r[1];
        return out;
    }

private:
    sqlite3* db = nullptr;
};

using Rows = std::map<std::string, std::string>;

// The prefix also matches the "-shm" and "-wal" copies, so a count of one means no side file was
// moved. After sorting, a main copy comes before its own side files, because its name is the
// shorter prefix of theirs.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("save.db.damaged-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Builds the time part of a copy's name in UTC; time 0 gives "19700101T000000Z".
std::string Stamp(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void ClearDir() {
        // The paths are collected first, because deleting entries while a directory iterator is
        // running leaves it open which ones it still visits.
        std::vector<fs::path> entries;
        for (const auto& e : fs::directory_iterator(dir.Path())) entries.push_back(e.path());
        for (const auto& e : entries) fs::remove_all(e);
    }

    // Must stay above `path`, which is built from it; members are initialised in the order they
    // are declared.
    TempDir dir;
    fs::path path = dir / "save.db";
};

TEST_F(SqlitePrefsStoreTest, CommitWritesTheSchemaAndTypedRows) {
    // Neither folder exists yet, so this also checks that opening a save creates the folders above
    // it.
    const fs::path nested = dir / "data" / "deepdig" / "save.db";
    auto store = SqlitePrefsStore::Open(nested);
    store->SetInt("PLAYER_LEVEL", 7);
    store->SetFloat("PLAYER_BALANCE_COEFF", 1.5f);
    store->SetInt("SWITCHES", 1);
    store->Commit();
    // The key changes kind from int to float, so the commit has to replace the label as well as
    // the value. 1.5 and -2.25 are exact in binary, so their text has no rounding digits.
    store->SetFloat("SWITCHES", -2.25f);
    store->Commit();

    Peer peer(nested);
    EXPECT_EQ(peer.Query("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              (std::vector<std::vector<std::string>>{{SCHEMA}}));
    // WAL mode is recorded in the database file itself, which is why a separate connection can see
    // it.
    EXPECT_EQ(peer.Query("PRAGMA journal_mode")[0][0], "wal");
    EXPECT_EQ(peer.Rows(), (Rows{{"PLAYER_BALANCE_COEFF", "float/real/1.5"},
                                 {"PLAYER_LEVEL", "int/integer/7"},
                                 {"SWITCHES", "float/real/-2.25"}}));
}

TEST_F(SqlitePrefsStoreTest, OnlyCommittedSetsReachTheFile) {
    auto store = SqlitePrefsStore::Open(path);
    store->SetInt("A", 1);
    store->Commit();
    store->SetInt("A", 2);
    store->SetInt("B", 3);
    store->SetInt("A", 4);  // a key set twice is written once
    // Counts keys, not calls: three sets since the last commit touch only A and B.
    EXPECT_EQ(store->PendingCount(), 2u);

    Peer peer(path);
    // The peer still sees the old 1, although the store already holds 4 for A. Its query is
    // finished before the next commit, so the read after that starts from a new snapshot.
    EXPECT_EQ(peer.Rows(), (Rows{{"A", "int/integer/1"}}));
    store->Commit();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(peer.Rows(), (Rows{{"A", "int/integer/4"}, {"B", "int/integer/3"}}));
}

TEST_F(SqlitePrefsStoreTest, ClosingCommitsWhatIsPending) {
    auto store = SqlitePrefsStore::Open(path);
    store->SetInt("A", 1);
    // Destroying the store is what has to write the pending value; `Commit` is not called in this
    // test.
    store.reset();
    EXPECT_EQ(Peer(path).Rows(), (Rows{{"A", "int/integer/1"}}));
    EXPECT_FALSE(fs::exists(dir / "save.db-wal")) << "a clean close folds the journal back";
}

// One way to spoil a save. `make` gets the path where the file has to be created and must leave it
// closed, as its bytes are read straight afterwards.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void WithRows(const fs::path& p, const std::string& schema, const std::string& rows) {
    Peer peer(p);
    peer.Exec(schema);
    // GOOD is a valid row in a file that will be refused, so finding it later would mean something
    // was salvaged.
    peer.Exec("INSERT INTO prefs VALUES ('GOOD', 'int', 1)");
    peer.Exec(rows);
}

// The first three entries are not readable as databases. The others open normally in SQLite and
// are refused only for their tables, so a check that the file opens is not enough. Each temporary
// `Peer` closes at the end of its statement, before the test reads the file.
const std::vector<Damage> DAMAGES = {
    {"garbage bytes",
     [](const fs::path& p) {
         std::string bytes;
         // The letters run A, H, O and so on. 7 and 26 share no factor, so all 26 letters come
         // round before the pattern repeats, and the start never looks like an SQLite header.
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>('A' + (i * 7) % 26);
         TempDir::Write(p, bytes);
     }},
    {"a short text file", [](const fs::path& p) { TempDir::Write(p, "balance=100\n"); }},
    {"a header with a truncated body",
     [](const fs::path& p) {
         WithRows(p, SCHEMA, "INSERT INTO prefs VALUES ('B', 'int', 2)");
         // The database header takes the first 100 bytes and survives, but with SQLite's usual
         // 4096-byte pages even the first page is cut short.
         fs::resize_file(p, 1024);
     }},
    {"another program's database", [](const fs::path& p) { Peer(p).Exec("CREATE TABLE settings(k, v)"); }},
    {"a prefs table without a type column",
     [](const fs::path& p) { Peer(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL)"); }},
    {"a prefs table with an extra column",
     [](const fs::path& p) {
         // The three expected columns are all correct; the additional one alone makes the table
         // foreign.
         Peer(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL, at INT)");
     }},
    {"a value column with an affinity",
     [](const fs::path& p) {
         // REAL affinity would turn stored integers into reals, so the storage class would no
         // longer tell the two kinds apart.
         Peer(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value REAL NOT NULL)");
     }},
    // Rows that hold a bad value are checked one by one (SqliteStoredValuesTest).
};

TEST_F(SqlitePrefsStoreTest, UnreadableFilesAreMovedAsideAndANewSaveStarts) {
    for (const Damage& d : DAMAGES) {
        SCOPED_TRACE(d.name);
        // A copy left by the previous case would break the count of one below.
        ClearDir();
        d.make(path);
        // Read before opening, because opening moves this file away and starts another under the
        // same name.
        const std::string original = TempDir::Read(path);

        Log::Capture log;
        auto store = SqlitePrefsStore::Open(path);

        const auto copies = DamagedCopies(dir.Path());
        // An assertion that stops the test, since the lines below index the first copy.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(
            std::regex_match(copies[0].filename().string(), std::regex(R"(save\.db\.damaged-\d{8}T\d{6}Z)")))
            << copies[0];
        EXPECT_EQ(TempDir::Read(copies[0]), original) << "the damaged file is kept byte for byte";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Log::Level::Warning);
        EXPECT_TRUE(log.Contains(path.string())) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(copies[0].string())) << log.Lines()[0].text;

        EXPECT_FALSE(store->HasKey("GOOD")) << "nothing is taken from a damaged file";
        store->SetInt("NEW", 1);
        store->Commit();
        Peer peer(path);
        // The replacement must have the exact schema even where the refused file had a `prefs`
        // table of its own.
        EXPECT_EQ(peer.Query("SELECT sql FROM sqlite_master WHERE name = 'prefs'")[0][0], SCHEMA);
        EXPECT_EQ(peer.Rows(), (Rows{{"NEW", "int/integer/1"}}));
    }
}

TEST_F(SqlitePrefsStoreTest, AnEmptyFileIsANewSave) {
    // SQLite treats a file of zero bytes as an empty database, so there is nothing to rescue: no
    // copy and no log line.
    TempDir::Write(path, "");
    Log::Capture log;
    auto store = SqlitePrefsStore::Open(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    store->SetInt("A", 1);
    store->Commit();
    EXPECT_EQ(Peer(path).Rows(), (Rows{{"A", "int/integer/1"}}));
}

TEST_F(SqlitePrefsStoreTest, SideFilesMoveWithTheDamagedFile) {
    // SQLite finds side files by name, the database name plus "-wal" or "-shm". Left behind, they
    // would sit next to the new save and appear to belong to it.
    TempDir::Write(path, std::string(4096, 'x'));
    TempDir::Write(dir / "save.db-wal", "old journal");
    TempDir::Write(dir / "save.db-shm", "old index");
    Log::Capture log;
    auto store = SqlitePrefsStore::Open(path);

    const auto copies = DamagedCopies(dir.Path());
    ASSERT_EQ(copies.size(), 3u);  // the file, its -shm and its -wal
    EXPECT_EQ(TempDir::Read(copies[0].string() + "-wal"), "old journal");
    EXPECT_TRUE(fs::exists(copies[0].string() + "-shm"));  // only an index; SQLite rebuilds it
    // The new save may have a journal of its own under this name, so only the old content is ruled
    // out. A missing file reads as an empty string and passes too.
    EXPECT_NE(TempDir::Read(dir / "save.db-wal"), "old journal");
}

TEST_F(SqlitePrefsStoreTest, ADamagedDatabaseIsMovedAsFoundWithItsJournal) {
    {
        Peer other(path);
        other.KeepJournalOnClose();  // as if it had crashed
        // Switching to WAL before creating the table puts both the table and the row in the
        // journal.
        other.Exec("PRAGMA journal_mode=WAL");
        other.Exec("CREATE TABLE notes(text)");
        other.Exec("INSERT INTO notes VALUES ('latest')");
    }
    ASSERT_TRUE(fs::exists(dir / "save.db-wal"));
    // Both files are recorded before the store opens, since merely opening and closing a database
    // in WAL mode can fold its journal in.
    const std::string mainBytes = TempDir::Read(path);
    const std::string journalBytes = TempDir::Read(dir / "save.db-wal");

    Log::Capture log;
    auto store = SqlitePrefsStore::Open(path);
    const fs::path aside = DamagedCopies(dir.Path()).at(0);
    EXPECT_EQ(TempDir::Read(aside), mainBytes) << "the journal must not be folded into it";
    EXPECT_EQ(TempDir::Read(aside.string() + "-wal"), journalBytes);
    // The row is reachable only if the journal still goes with the copy under its new name. This
    // check comes after the byte comparisons because closing the peer may fold the journal into
    // the copy.
    EXPECT_EQ(Peer(aside).Query("SELECT text FROM notes"),
              (std::vector<std::vector<std::string>>{{"latest"}}));
}

TEST_F(SqlitePrefsStoreTest, AJournalWithoutItsFileIsMovedAside) {
    {
        auto store = SqlitePrefsStore::Open(path);
        store->SetInt("DELETED", 1);
    }
    // Written after the store has closed, then the main file is removed, which leaves a journal
    // with no database to belong to.
    TempDir::Write(dir / "save.db-wal", "stale journal");
    fs::remove(path);

    Log::Capture log;
    auto store = SqlitePrefsStore::Open(path);
    EXPECT_TRUE(log.Contains("journal"));
    EXPECT_FALSE(store->HasKey("DELETED"));
    const auto copies = DamagedCopies(dir.Path());
    // With no main file to move, the journal is the only copy, and it keeps its "-wal" ending.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TempDir::Read(copies[0]), "stale journal");
    EXPECT_EQ(copies[0].string().substr(copies[0].string().size() - 4), "-wal");
}

TEST_F(SqlitePrefsStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Occupy the names this second and the next two could produce.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> taken;
    // Opening within two seconds of `now` would produce one of these three names, so the store has
    // to find another one.
    for (int s = 0; s < 3; ++s) {
        taken.push_back(dir / ("save.db.damaged-" + Stamp(now + s)));
        TempDir::Write(taken.back(), "earlier copy");
    }
    TempDir::Write(path, "garbage one");
    Log::Capture log;
    // The store is closed at once so that the path can be overwritten with the second piece of
    // garbage.
    SqlitePrefsStore::Open(path).reset();
    TempDir::Write(path, "garbage two");
    SqlitePrefsStore::Open(path).reset();

    for (const auto& t : taken) EXPECT_EQ(TempDir::Read(t), "earlier copy") << t;
    // The names chosen for the new copies are not known here, so they are picked out by content
    // and sorted to make the order fixed.
    std::vector<std::string> moved;
    for (const auto& c : DamagedCopies(dir.Path()))
        if (TempDir::Read(c) != "earlier copy") moved.push_back(TempDir::Read(c));
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<std::string>{"garbage one", "garbage two"}));
}

TEST_F(SqlitePrefsStoreTest, ALockedFileIsLeftAloneAndOpenFails) {
    { SqlitePrefsStore::Open(path)->SetInt("KEEP", 1); }
    Peer other(path);
    // In WAL mode readers can go on while another connection writes. With a rollback journal, the
    // exclusive transaction below shuts out readers as well, so the store cannot even look at the
    // file.
    other.Exec("PRAGMA journal_mode=DELETE");
    other.Exec("PRAGMA locking_mode=EXCLUSIVE");
    other.Exec("BEGIN EXCLUSIVE");

    Log::Capture log;
    EXPECT_THROW(SqlitePrefsStore::Open(path).reset(), std::runtime_error);
    // A locked file may be perfectly good, and moving it would take it away from the program using
    // it.
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    other.Exec("COMMIT");
    EXPECT_EQ(other.Rows(), (Rows{{"KEEP", "int/integer/1"}}));
}

TEST_F(SqlitePrefsStoreTest, ARefusedCommitKeepsTheChangesAndRetries) {
    auto store = SqlitePrefsStore::Open(path);
    Peer other(path);
    // In WAL mode this blocks other writers but not readers, so opening and reading still work
    // while commits are refused.
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock

    Log::Capture log;
    store->SetInt("A", 1);
    store->Commit();
    store->SetFloat("B", 2.0f);
    store->Commit();
    // B joins A, which the first refused commit left pending. Two commits have failed by now, yet
    // only one warning is logged.
    EXPECT_EQ(store->PendingCount(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u) << "one warning per failing stretch, not per frame";
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Warning);
    EXPECT_TRUE(log.Contains("locked")) << log.Lines()[0].text;

    other.Exec("ROLLBACK");
    store->Commit();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(other.Rows(), (Rows{{"A", "int/integer/1"}, {"B", "float/real/2.0"}}));
    // The commit that gets through adds one more line, which closes the failing stretch in the
    // log.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SqlitePrefsStoreTest, AFolderInTheWayIsAnErrorNotDamage) {
    // Creates a folder with the save's own name. It cannot be opened as a database, but it must
    // stay where it is and not be renamed like a damaged file.
    fs::create_directories(path);
    EXPECT_THROW(SqlitePrefsStore::Open(path).reset(), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
}
}  // namespace
