// The behaviour every preferences backend shares: typed keys, defaults, type changes and the
// NaN refusal; for SQLite also after a commit and a reopen.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "engine/platform/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {
// Runs one table of write sequences against the memory store, a live SQLite store and a SQLite
// store that is closed and opened again. For each case the test builds a fresh store, applies the
// writes to one key, passes the store through the session step that may reopen it, and compares
// the reads with the table. Expected results are given for both kinds of read, so a case also
// shows what the wrong kind returns.
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
// Neither default is ever written by a case, so reading one back means that the store had no value
// of that kind.
constexpr int INT_DEFAULT = -7;
constexpr float FLOAT_DEFAULT = -0.5f;

enum class Mode { Memory, Sqlite, SqliteReopened };

// The flag decides which of the two values is used; the other is filler.
struct Op {
    bool isFloat;
    int intValue;
    float floatValue;
};
Op I(int v) { return {false, v, 0.0f}; }
Op F(float v) { return {true, 0, v}; }

// States what the key holds after all its writes. At most one of the two expected values differs
// from its default, because a key has one type at a time: writing 1 and then 2.5f leaves the int
// read at its default.
struct Case {
    const char* name;
    std::vector<Op> ops;  // applied to key "K" in order
    bool has;
    int asInt;
    float asFloat;
    bool warnsNaN = false;
};

// NaN appears only as input. It is not equal to itself, so a case expecting it back could not pass
// the comparison.
const std::vector<Case> CASES = {
    {"absent key gives both defaults", {}, false, INT_DEFAULT, FLOAT_DEFAULT},
    {"int reads back, float read gives default", {I(42)}, true, 42, FLOAT_DEFAULT},
    {"float reads back, int read gives default", {F(1.25f)}, true, INT_DEFAULT, 1.25f},
    {"int range ends", {I(INT_MIN)}, true, INT_MIN, FLOAT_DEFAULT},
    {"last int wins", {I(1), I(INT_MAX)}, true, INT_MAX, FLOAT_DEFAULT},
    {"float over int changes the type", {I(1), F(2.5f)}, true, INT_DEFAULT, 2.5f},
    {"int over float changes the type", {F(2.5f), I(3)}, true, 3, FLOAT_DEFAULT},
    {"zero is a value, not absence", {F(0.0f)}, true, INT_DEFAULT, 0.0f},
    {"negative zero keeps its sign", {F(-0.0f)}, true, INT_DEFAULT, -0.0f},
    {"smallest subnormal",
     {F(std::numeric_limits<float>::denorm_min())},
     true,
     INT_DEFAULT,
     std::numeric_limits<float>::denorm_min()},
    {"largest float",
     {F(std::numeric_limits<float>::max())},
     true,
     INT_DEFAULT,
     std::numeric_limits<float>::max()},
    {"infinity", {F(INF)}, true, INT_DEFAULT, INF},
    {"negative infinity", {F(-INF)}, true, INT_DEFAULT, -INF},
    {"NaN on a new key is refused", {F(NOT_A_NUMBER)}, false, INT_DEFAULT, FLOAT_DEFAULT, true},
    {"NaN keeps the previous float", {F(4.5f), F(NOT_A_NUMBER)}, true, INT_DEFAULT, 4.5f, true},
    {"NaN keeps the previous int and its type", {I(5), F(NOT_A_NUMBER)}, true, 5, FLOAT_DEFAULT, true},
};

class PrefsStoreContract : public ::testing::TestWithParam<Mode> {
protected:
    std::unique_ptr<PrefsStore> Make() {
        if (GetParam() == Mode::Memory) return std::make_unique<MemoryPrefsStore>();
        return SqlitePrefsStore::Open(dir / "save.db");
    }
    // Memory and live SQLite read the same store; the reopened mode commits, closes and reads
    // what a new process would.
    std::unique_ptr<PrefsStore> AfterSession(std::unique_ptr<PrefsStore> store) {
        if (GetParam() != Mode::SqliteReopened) return store;
        // Commits explicitly, so the test does not lean on what the destructor does.
        store->Commit();
        // The old store has to be gone before the file is opened again, since a second open of a
        // save in use is refused.
        store.reset();
        return SqlitePrefsStore::Open(dir / "save.db");
    }

    TempDir dir;
};

TEST_P(PrefsStoreContract, TypedValuesAndDefaults) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        // The directory is shared by all cases, so the key from the previous case would still be
        // there. The -wal and -shm files go too, because SQLite can keep committed data in the
        // -wal file.
        std::filesystem::remove_all(dir / "save.db");
        std::filesystem::remove_all(dir / "save.db-wal");
        std::filesystem::remove_all(dir / "save.db-shm");
        // A new capture for each case keeps warnings from adding up across the table.
        Log::Capture log;
        auto store = Make();
        for (const Op& op : c.ops) {
            if (op.isFloat)
                store->SetFloat("K", op.floatValue);
            else
                store->SetInt("K", op.intValue);
        }
        store = AfterSession(std::move(store));

        EXPECT_EQ(store->HasKey("K"), c.has);
        // Keys are case sensitive.
        EXPECT_FALSE(store->HasKey("k"));
        // A value read back from the file answers a read of either kind with its number
        // (SqlitePrefsStoreTest covers those conversions); here only its own kind is read then.
        const bool fromFile = GetParam() == Mode::SqliteReopened && c.has;
        // Tells the kind of the stored value from the expected int. An absent key counts as not
        // int, but it is not from the file either, so both reads are still checked for it.
        const bool intKind = c.asInt != INT_DEFAULT;
        if (!fromFile || intKind) {
            EXPECT_EQ(store->GetInt("K", INT_DEFAULT), c.asInt);
        }
        if (!fromFile || !intKind) {
            const float f = store->GetFloat("K", FLOAT_DEFAULT);
            EXPECT_EQ(f, c.asFloat);
            // 0.0f and -0.0f compare equal, so only the sign bit shows whether negative zero was
            // kept.
            EXPECT_EQ(std::signbit(f), std::signbit(c.asFloat));
        }
        // Counts every captured line, so opening, writing, committing and reopening must log
        // nothing apart from the one NaN warning.
        ASSERT_EQ(log.Lines().size(), c.warnsNaN ? 1u : 0u);
        if (c.warnsNaN) {
            EXPECT_EQ(log.Lines()[0].level, Log::Level::Warning);
            EXPECT_TRUE(log.Contains("NaN") && log.Contains("\"K\""));
        }
    }
}

TEST_P(PrefsStoreContract, KeysAreIndependent) {
    auto store = Make();
    // Keys that differ only in their last character catch a store that shortens or mixes them up.
    store->SetInt("CURRENT_MINER_LEVEL_0", 3);
    store->SetInt("CURRENT_MINER_LEVEL_1", 4);
    store->SetFloat("PLAYER_BALANCE_COEFF", 9.75f);
    store->SetInt("", 11);  // an empty key is still a key
    store = AfterSession(std::move(store));

    EXPECT_EQ(store->GetInt("CURRENT_MINER_LEVEL_0", 0), 3);
    EXPECT_EQ(store->GetInt("CURRENT_MINER_LEVEL_1", 0), 4);
    EXPECT_EQ(store->GetFloat("PLAYER_BALANCE_COEFF", 0.0f), 9.75f);
    EXPECT_EQ(store->GetInt("", 0), 11);
    EXPECT_FALSE(store->HasKey("CURRENT_MINER_LEVEL_2"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreContract,
                         ::testing::Values(Mode::Memory, Mode::Sqlite, Mode::SqliteReopened),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             switch (info.param) {
                                 case Mode::Memory:
                                     return "Memory";
                                 case Mode::Sqlite:
                                     return "Sqlite";
                                 // The default branch serves the reopened mode and gives the
                                 // lambda a return value on every path.
                                 default:
                                     return "SqliteReopened";
                             }
                         });
}  // namespace
