// A key set during frame N is committed to the file at the end of frame N.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {
// Checks when a changed key reaches the database by stepping an engine three frames and reading
// the file between them. The component writes its key in its third Update, and the preferences
// system, registered with the engine, commits at the end of that frame. The file is read through a
// separate connection, which sees committed data only, so a value still pending in the store does
// not count.
struct Setter : Component {
    int frame = 0;
    void Update() override {
        if (++frame == 3) Preferences::SetInt("LAST_DUG_LAYER", 4);
    }
};

// Gives -1 when the key has no row, so the value under test must be something else.
int StoredInt(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}
}  // namespace

TEST(PreferencesSystem, CommitsTheFrameThatSetTheKey) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir =
        std::filesystem::temp_directory_path() / ("deepdig-prefs-system-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string path = (dir / "save.db").string();
    Preferences::Use(SqlitePrefsStore::Open(path));
    Time::Reset();
    {
        // Declared before the engine, which holds only a pointer to it, so that it outlives the
        // engine.
        PreferencesSystem prefs;
        Engine engine;
        engine.AddSystem(&prefs);
        engine.GetScene().CreateObject("setter")->AddComponent<Setter>();
        engine.Step(1 / 60.f);  // Start
        engine.Step(1 / 60.f);
        EXPECT_EQ(StoredInt(path, "LAST_DUG_LAYER"), -1);
        engine.Step(1 / 60.f);  // the third Update sets it
        EXPECT_EQ(StoredInt(path, "LAST_DUG_LAYER"), 4);
        engine.RemoveSystem(&prefs);
    }
    // Switching to the memory store lets go of the database before its directory is deleted.
    Preferences::UseMemory();
    std::filesystem::remove_all(dir);
}
