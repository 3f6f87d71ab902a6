// The red line under the HUD bar on the real play scene: "Progress cannot be saved: <reason>"
// with its box while the save refuses commits, nothing once a commit goes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/PlayFixture.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/BigAmount.h"
#include "tests/engine/prefs/SqlitePeer.h"

namespace {

// Fails every commit with `failure` while it is set, like a save that refuses writes; succeeds
// (and has no problem) while it is empty.
class ScriptedStore : public MemoryPrefsStore {
public:
    std::string failure;
    void Commit() override { problem = failure; }
    [[nodiscard]] std::string SaveProblem() const override { return problem; }

private:
    std::string problem;
};

class SaveNoticeTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine->AddSystem(&commit);
    }
    void TearDown() override {
        PlayFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    [[nodiscard]] const std::string& Shown() { return Named("Save Notice").GetComponent<TextLabel>()->text; }
    [[nodiscard]] float BoxAlpha() { return Named("Save Notice Back").GetComponent<Image>()->color.a; }
    // Shown: the reason under the prefix, the box behind it, both in the live HUD.
    void ExpectShown(const std::string& reason) {
        EXPECT_EQ(Shown(), "Progress cannot be saved: " + reason);
        EXPECT_GT(BoxAlpha(), 0.5f) << "the box shows with the text";
        EXPECT_TRUE(Named("Save Notice").ActiveInHierarchy());
        EXPECT_TRUE(Named("Save Notice Back").ActiveInHierarchy());
    }
    void ExpectHidden() {
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ(BoxAlpha(), 0.0f) << "no empty red box";
    }

    PreferencesSystem commit;
    std::filesystem::path folder = TempPath("notice");
};

TEST_F(SaveNoticeTest, ASaveAnotherProgramLocksShowsWhyUntilACommitGoesThrough) {
    std::filesystem::remove_all(folder);
    const std::filesystem::path save = folder / "save.db";
    Preferences::Use(SqlitePrefsStore::Open(save));
    LoadPlay();
    Step(2);
    ExpectHidden();

    SqlitePeer other(save);
    other.Exec("BEGIN IMMEDIATE");
    Money().AddMoney(BigAmount(123));
    Step(2);
    const std::string reason = Preferences::SaveProblem();
    EXPECT_NE(reason.find("locked"), std::string::npos) << reason;
    ExpectShown(reason);
    Money().AddMoney(BigAmount(1));
    Step(30);
    ExpectShown(reason);

    other.Exec("ROLLBACK");
    Step(2);
    EXPECT_EQ(Preferences::SaveProblem(), "");
    ExpectHidden();
    EXPECT_EQ(Preferences::Store().Unsaved(), 0u) << "what waited is written";
}

TEST_F(SaveNoticeTest, FollowsTheReasonAsItComesAndGoes) {
    auto owned = std::make_unique<ScriptedStore>();
    ScriptedStore* store = owned.get();
    Preferences::Use(std::move(owned));
    // Already failing when the scene starts: shown from its first frame.
    store->failure = "disk is full";
    Preferences::Flush();
    LoadPlay();
    ExpectShown("disk is full");

    // What the commits fail with from each turn on ("" = they go through, and the line hides).
    const std::vector<std::string> turns = {
        "disk is full", "disk I/O error", "", "", "database is locked", "disk is full", "",
    };
    for (size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE("turn " + std::to_string(i) + ": \"" + turns[i] + "\"");
        store->failure = turns[i];
        // The frame's end commits; the next frame's HUD shows the outcome.
        Step(2);
        if (store->failure.empty())
            ExpectHidden();
        else
            ExpectShown(store->failure);
    }
}

}  // namespace
