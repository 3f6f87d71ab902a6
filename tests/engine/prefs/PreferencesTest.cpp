// The facade over the SQLite backend: Flush() is the frame-end commit, Use() hands over cleanly.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {
// Writes through the static preferences facade and reopens the same database to see what survived.
// The facade outlives each test, so teardown puts the memory store back, which closes the database
// before the temporary directory member is destroyed.
class PreferencesTest : public ::testing::Test {
protected:
    void TearDown() override { Preferences::UseMemory(); }
    TempDir dir;
};

TEST_F(PreferencesTest, FlushCommitsAndUseCommitsTheStoreItReplaces) {
    const auto path = dir / "save.db";
    Preferences::Use(SqlitePrefsStore::Open(path));
    Preferences::SetInt("LAST_DUG_LAYER", 3);
    Preferences::Flush();
    auto* store = dynamic_cast<SqlitePrefsStore*>(&Preferences::Store());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->PendingCount(), 0u);

    // Left without a Flush on purpose: replacing the store has to commit it.
    Preferences::SetFloat("PLAYER_BALANCE_COEFF", 2.5f);
    Preferences::UseMemory();
    // The memory store starts empty and takes over nothing from the store it replaces.
    EXPECT_FALSE(Preferences::HasKey("LAST_DUG_LAYER"));

    Preferences::Use(SqlitePrefsStore::Open(path));
    EXPECT_EQ(Preferences::GetInt("LAST_DUG_LAYER"), 3);
    EXPECT_EQ(Preferences::GetFloat("PLAYER_BALANCE_COEFF"), 2.5f);
}
}  // namespace
