// One bad value in the save costs that value only: each row is read as the kind of number the
// game asks for, converted or clamped with a warning, or treated as absent when it is no number;
// the rest of the save is kept and the file stays where it is.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "SqlitePeer.h"
#include "TempDir.h"
#include "engine/platform/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace fs = std::filesystem;

namespace {
// Neither default is a stored number or an expected clamp or rounding result, so getting one back
// proves that the value was treated as absent.
constexpr int INT_DEFAULT = -7;
constexpr float FLOAT_DEFAULT = -0.5f;

// One stored row and what both getters must make of it. `warns` is true if opening the save or
// either read logs a warning, so one inexact reading is enough.
struct StoredValue {
    const char* name;
    const char* row;  // (key, type, value) for key 'K'
    bool has;
    int asInt;      // GetInt("K", INT_DEFAULT)
    float asFloat;  // GetFloat("K", FLOAT_DEFAULT)
    bool warns;     // a warning naming "K"
};

// The label does not limit the reading: each row is read as both kinds. 72.25 gives the int 72
// with a warning but is exact as a float. 4294967296 is clamped to INT_MAX as an int, while the
// float holds it exactly because it is a power of two. Text counts when it is a number, so '1.5'
// gives 1.5 and, rounded, 2.
const std::vector<StoredValue> VALUES = {
    {"an int level typed float", "('K', 'float', 72.0)", true, 72, 72.0f, false},
    {"an int key stored as a real", "('K', 'int', 72.0)", true, 72, 72.0f, false},
    {"an int key stored as text", "('K', 'int', '72')", true, 72, 72.0f, false},
    {"an int key stored as negative text", "('K', 'int', '-3')", true, -3, -3.0f, false},
    {"an int past 32 bits", "('K', 'int', 4294967296)", true, INT_MAX, 4294967296.0f, true},
    {"an int below 32 bits", "('K', 'int', -4294967296)", true, INT_MIN, -4294967296.0f, true},
    {"an int key holding a fraction", "('K', 'int', 72.25)", true, 72, 72.25f, true},
    {"a float key stored as an integer", "('K', 'float', 5)", true, 5, 5.0f, false},
    {"a float key stored as text", "('K', 'float', '1.5')", true, 2, 1.5f, true},
    {"a float past the float range", "('K', 'float', 1e308)", true, INT_MAX, FLT_MAX, true},
    {"an unknown type with an integer", "('K', 'bool', 1)", true, 1, 1.0f, false},
    {"text NaN", "('K', 'float', 'NaN')", false, INT_DEFAULT, FLOAT_DEFAULT, true},
    {"text infinity", "('K', 'float', 'inf')", false, INT_DEFAULT, FLOAT_DEFAULT, true},
    {"text that is no number", "('K', 'int', 'seventy')", false, INT_DEFAULT, FLOAT_DEFAULT, true},
    {"empty text", "('K', 'int', '')", false, INT_DEFAULT, FLOAT_DEFAULT, true},
    {"a blob", "('K', 'float', x'0000803f')", false, INT_DEFAULT, FLOAT_DEFAULT, true},
};

class SqliteStoredValuesTest : public ::testing::Test {
protected:
    // A save with good rows around the one under test.
    void MakeSave(const std::string& row) {
        SqlitePeer peer(path);
        // The value column has no declared type, so SQLite keeps '72' as text and 72.0 as a real.
        // A typed column could convert them and the cases would lose their point.
        peer.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        peer.Exec(
            "INSERT INTO prefs VALUES ('PLAYER_LEVEL', 'int', 12), ('PLAYER_BALANCE_COEFF', 'float', 2.5)");
        // `row` is a complete tuple in SQL syntax and is joined in as it stands, so text values
        // bring their own quotes.
        peer.Exec("INSERT INTO prefs VALUES " + row);
    }
    // Looks for the marker anywhere in a name, so a moved side file is noticed as well as a moved
    // save.
    static bool AnyDamagedCopy(const fs::path& dir) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    fs::path path = dir / "save.db";
};

TEST_F(SqliteStoredValuesTest, EachValueIsReadOnItsOwnAndTheRestIsKept) {
    for (const StoredValue& c : VALUES) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path());
        // `remove_all` deletes the temporary folder itself, so it has to exist again before SQLite
        // can create a file in it.
        fs::create_directories(dir.Path());
        MakeSave(c.row);

        // Capturing starts before the open, so a warning counts whether it comes from loading or
        // from a later read.
        Log::Capture log;
        auto store = SqlitePrefsStore::Open(path);
        EXPECT_FALSE(AnyDamagedCopy(dir.Path())) << "the file is a save; it stays in place";
        // The neighbours are checked for each case, which shows that the bad row did not end the
        // loading early.
        EXPECT_EQ(store->GetInt("PLAYER_LEVEL", 0), 12);
        EXPECT_EQ(store->GetFloat("PLAYER_BALANCE_COEFF", 0.0f), 2.5f);

        EXPECT_EQ(store->HasKey("K"), c.has);
        EXPECT_EQ(store->GetInt("K", INT_DEFAULT), c.asInt);
        EXPECT_EQ(store->GetFloat("K", FLOAT_DEFAULT), c.asFloat);
        // The key is matched together with its quotes, so a warning about another key is not
        // counted.
        bool warned = false;
        for (const auto& line : log.Lines())
            if (line.level == Log::Level::Warning && line.text.find("\"K\"") != std::string::npos)
                warned = true;
        EXPECT_EQ(warned, c.warns);
    }
}

TEST_F(SqliteStoredValuesTest, RowsWithoutATextKeyAreSkipped) {
    // SQLite allows NULL in a TEXT primary key, and a TEXT column does not convert a blob, so both
    // rows can really be stored.
    for (const char* row : {"(NULL, 'int', 1)", "(x'4b', 'int', 1)"}) {
        SCOPED_TRACE(row);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        MakeSave(row);
        Log::Capture log;
        auto store = SqlitePrefsStore::Open(path);
        EXPECT_FALSE(AnyDamagedCopy(dir.Path()));
        EXPECT_EQ(store->GetInt("PLAYER_LEVEL", 0), 12);
        EXPECT_FALSE(store->HasKey("K"));
        EXPECT_TRUE(log.Contains("key is not text"));
    }
}

TEST_F(SqliteStoredValuesTest, AValueSetAgainIsStoredWithItsKind) {
    MakeSave("('K', 'float', 72.0)");
    {
        Log::Capture log;
        auto store = SqlitePrefsStore::Open(path);
        // The row labelled float is read as the int 72, and 73 is set in its place.
        store->SetInt("K", store->GetInt("K", 0) + 1);
        // Values loaded from the file can be read as both kinds, but once set, a key answers only
        // to the kind it was set with.
        EXPECT_EQ(store->GetFloat("K", FLOAT_DEFAULT), FLOAT_DEFAULT) << "a key set in this run is typed";
    }
    // The store was destroyed at the end of the block, which committed the change. Label and
    // storage class were replaced together, so nothing of the float remains.
    EXPECT_EQ(SqlitePeer(path).Rows().at("K"), "int/integer/73");
}
}  // namespace
