// What keeps progress from being lost around the save file: one copy of the game per save, a save
// that cannot be written stopping the game at start, a journal that stays small, the reason a
// commit fails, rolling backups and the copy in and out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "SqlitePeer.h"
#include "TempDir.h"
#include "engine/platform/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace fs = std::filesystem;

namespace {
// Exercises the save file from outside the store: locks, permissions, damage, backups and copies.
// Most tests first create a save and close it, then open it again under the condition being
// tested, since opening is where checks, backups and recovery happen. A second SQLite connection
// acts as another program, to hold locks or read what was really committed. Refusals are compared
// by message: the helper returns the text of a runtime_error, or an empty string when nothing was
// thrown, and lets other exceptions through.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

class SaveFileSafetyTest : public ::testing::Test {
protected:
    // Makes no Commit call: the store writes its pending values as it is destroyed at the end of
    // the function. That also frees the lock, so a test can open the save right afterwards. On an
    // existing save it overwrites the two keys.
    void MakeSave(int level) {
        auto store = SqlitePrefsStore::Open(path);
        store->SetInt("PLAYER_LEVEL", level);
        store->SetFloat("PLAYER_BALANCE_COEFF", 2.5f);
    }

    TempDir dir;
    fs::path path = dir / "save.db";
};

TEST_F(SaveFileSafetyTest, ASecondCopyIsRefusedAndTheFirstKeepsSaving) {
    MakeSave(3);
    auto first = SqlitePrefsStore::Open(path);
    const std::string before = TempDir::Read(path);
    // Has to run while the first store is alive, because that store holds the lock.
    const std::string error = ErrorOf([&] { SqlitePrefsStore::Open(path).reset(); });
    EXPECT_NE(error.find("in use by another copy"), std::string::npos) << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(TempDir::Read(path), before) << "the refused copy touched nothing";

    first->SetInt("PLAYER_LEVEL", 4);
    first->Commit();
    EXPECT_EQ(first->Unsaved(), 0u);
    EXPECT_EQ(SqlitePeer(path).Rows().at("PLAYER_LEVEL"), "int/integer/4");
    first.reset();
    EXPECT_NO_THROW(SqlitePrefsStore::Open(path).reset()) << "the lock goes with the first copy";
}

TEST_F(SaveFileSafetyTest, ASaveAnotherProgramIsWritingStopsTheStart) {
    MakeSave(3);
    SqlitePeer other(path);
    // In this mode a writer does not block readers, so the refusal below comes from the failed
    // attempt to write.
    other.Exec("PRAGMA journal_mode=WAL");
    // Takes the write lock at once, without changing anything, and holds it until the ROLLBACK.
    other.Exec("BEGIN IMMEDIATE");
    const std::string error = ErrorOf([&] { SqlitePrefsStore::Open(path).reset(); });
    EXPECT_NE(error.find("cannot write the save file"), std::string::npos) << error;
    other.Exec("ROLLBACK");
    EXPECT_EQ(other.Rows().at("PLAYER_LEVEL"), "int/integer/3");
}

TEST_F(SaveFileSafetyTest, AReadOnlySaveStopsTheStart) {
    MakeSave(3);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = TempDir::Read(path);
    // Root writes any file whatever its mode: try as an unprivileged user then.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            // The unprivileged user must be able to enter and write the directory, so that the
            // file's own mode is the only obstacle left.
            fs::permissions(dir.Path(), fs::perms::all);
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group. Status 3 keeps a failure here apart from a wrong message, which gives 1.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        }
        const std::string error = ErrorOf([&] { SqlitePrefsStore::Open(path).reset(); });
        // Leaves without running destructors or the rest of the test program, so the child cannot
        // clean up the directory the parent still uses.
        _exit(error.find("read-only") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "Open must throw naming a read-only save";
    EXPECT_EQ(TempDir::Read(path), before);
}

TEST_F(SaveFileSafetyTest, TheJournalStaysSmallOverALongRun) {
    auto store = SqlitePrefsStore::Open(path);
    std::uintmax_t largest = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        store->SetInt("PLAYER_XP", frame);
        store->SetFloat("PLAYER_BALANCE_COEFF", static_cast<float>(frame) * 0.5f);
        // Only 40 different keys are used, in turn, so the data stays small and any growth comes
        // from the 3000 commits.
        store->SetInt("CURRENT_FARMABLE_PROGRESS_" + std::to_string(frame % 40), frame);
        store->Commit();
        std::error_code ec;
        // A missing journal makes file_size return the largest possible number, which would win
        // the maximum. It is counted as 0 instead.
        largest = std::max(largest, fs::file_size(dir / "save.db-wal", ec) == static_cast<std::uintmax_t>(-1)
                                        ? 0
                                        : fs::file_size(dir / "save.db-wal", ec));
    }
    EXPECT_LE(largest, 2u * SqlitePrefsStore::JOURNAL_LIMIT) << "the journal is folded back often";
    // The last frame wrote 2999, so keeping the journal small has not cost the newest commit.
    EXPECT_EQ(SqlitePeer(path).Rows().at("PLAYER_XP"), "int/integer/2999");
}

TEST_F(SaveFileSafetyTest, ARefusedCommitSaysWhyUntilOneSucceeds) {
    auto store = SqlitePrefsStore::Open(path);
    EXPECT_EQ(store->SaveProblem(), "");
    SqlitePeer other(path);
    // Holds the write lock from another connection, so the Commit below has to fail.
    other.Exec("BEGIN IMMEDIATE");
    Log::Capture log;
    store->SetInt("A", 1);
    store->Commit();
    EXPECT_NE(store->SaveProblem().find("locked"), std::string::npos) << store->SaveProblem();
    // The refused value stays pending. The second Commit writes it without another SetInt.
    EXPECT_EQ(store->Unsaved(), 1u);
    other.Exec("ROLLBACK");
    store->Commit();
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_EQ(store->Unsaved(), 0u);
}

TEST_F(SaveFileSafetyTest, BackupsAtStartAndEveryTenMinutesTheNewestThreeKept) {
    {
        auto store = SqlitePrefsStore::Open(path);
        // Checked while the store is open, after the start-up backup would have been made.
        EXPECT_TRUE(SaveBackups::List(path).empty()) << "a new save has nothing to back up";
        store->SetInt("PLAYER_LEVEL", 5);
    }
    {
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_EQ(SaveBackups::List(path).size(), 1u) << "a backup at start";
        EXPECT_EQ(SqlitePeer(SaveBackups::List(path)[0]).Rows().at("PLAYER_LEVEL"), "int/integer/5");
        store->SetInt("PLAYER_LEVEL", 6);
        store->Commit();
        // Elapsed time adds up across calls: one second short of the interval makes no backup, and
        // the further second reaches it exactly.
        store->Tick(SqlitePrefsStore::BACKUP_INTERVAL - 1.0);
        EXPECT_EQ(SaveBackups::List(path).size(), 1u);
        store->Tick(1.0);
        ASSERT_EQ(SaveBackups::List(path).size(), 2u);
        EXPECT_EQ(SqlitePeer(SaveBackups::List(path)[0]).Rows().at("PLAYER_LEVEL"), "int/integer/6")
            << "the newest first";
        // Four more full intervals push the list past its limit, so older backups have to be
        // deleted.
        for (int i = 0; i < 4; ++i) store->Tick(SqlitePrefsStore::BACKUP_INTERVAL);
    }
    const auto kept = SaveBackups::List(path);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(SaveBackups::KEEP));
    for (const auto& b : kept) {
        std::string problem;
        EXPECT_TRUE(SqlitePrefsStore::IsReadableSave(b, problem)) << b << ": " << problem;
        EXPECT_FALSE(fs::exists(b.string() + "-wal")) << "a backup stands alone";
    }
}

TEST_F(SaveFileSafetyTest, ADamagedSaveIsReplacedByTheNewestGoodBackup) {
    MakeSave(8);
    SqlitePrefsStore::Open(path).reset();  // a backup holding level 8
    // A newer backup that is itself damaged is passed over.
    TempDir::Write(
        SaveBackups::List(path)[0].string().substr(0, path.string().size()) + ".backup-29991231T235959Z",
        "not a database");
    // Without a valid SQLite header the file cannot be opened as a database at all.
    TempDir::Write(path, std::string(4096, 'x'));
    // Removes what the journal might still hold, so that the level read below can only come from a
    // backup.
    fs::remove(dir / "save.db-wal");
    fs::remove(dir / "save.db-shm");

    Log::Capture log;
    auto store = SqlitePrefsStore::Open(path);
    // Level 8 comes from the older backup; the damaged one dated 2999 counts as newer and had to
    // be tested and skipped.
    EXPECT_EQ(store->GetInt("PLAYER_LEVEL", 0), 8);
    EXPECT_TRUE(log.Contains("restored the backup")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_TRUE(log.Contains(" ago"));
    bool movedAside = false;
    // The damaged file is renamed instead of deleted, so its content is still there to look at.
    for (const auto& e : fs::directory_iterator(dir.Path()))
        movedAside = movedAside || e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_TRUE(movedAside);
}

TEST_F(SaveFileSafetyTest, ExportThenImportCarriesTheSave) {
    MakeSave(9);
    const fs::path out = dir / "copy.db";
    SqlitePrefsStore::Export(path, out);
    EXPECT_EQ(SqlitePeer(out).Rows().at("PLAYER_LEVEL"), "int/integer/9");

    MakeSave(2);
    // No store may be open here, because an import needs the save's lock.
    SqlitePrefsStore::Import(path, out);
    {
        auto store = SqlitePrefsStore::Open(path);
        EXPECT_EQ(store->GetInt("PLAYER_LEVEL", 0), 9);
    }
    bool oldKept = false;
    // Searches every backup because level 2 is not the newest: opening the save after the import
    // has already backed up level 9.
    for (const auto& b : SaveBackups::List(path))
        oldKept = oldKept || SqlitePeer(b).Rows().at("PLAYER_LEVEL") == "int/integer/2";
    EXPECT_TRUE(oldKept) << "the replaced save is kept as a backup";
}

TEST_F(SaveFileSafetyTest, ABadImportIsRefusedAndTheSaveUntouched) {
    MakeSave(4);
    const std::string before = TempDir::Read(path);
    const fs::path other = dir / "other.db";
    // A sound SQLite database with the wrong tables, so a check that merely opens the file would
    // accept it. The temporary connection closes at the end of the statement.
    SqlitePeer(other).Exec("CREATE TABLE settings(k, v)");
    const fs::path text = dir / "notes.txt";
    TempDir::Write(text, "level=99\n");
    // The three kinds of bad source are a foreign database, a file that is no database and a path
    // that does not exist.
    for (const fs::path& bad : {other, text, dir / "missing.db"}) {
        SCOPED_TRACE(bad.string());
        const std::string error = ErrorOf([&] { SqlitePrefsStore::Import(path, bad); });
        EXPECT_NE(error.find("not a save file"), std::string::npos) << error;
        EXPECT_EQ(TempDir::Read(path), before);
    }
    auto running = SqlitePrefsStore::Open(path);
    // An export works while the game runs. It also provides a valid source, so the refusal below
    // can only come from the save being in use.
    SqlitePrefsStore::Export(path, dir / "good.db");
    EXPECT_NE(ErrorOf([&] { SqlitePrefsStore::Import(path, dir / "good.db"); }).find("in use"),
              std::string::npos)
        << "no import under a running game";
}
}  // namespace
