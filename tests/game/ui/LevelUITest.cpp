// The level bar's first state after a restore, and its two views.
#include <gtest/gtest.h>

#include <string>

#include "game/player/HudTest.h"

namespace {

// One restored state and the HUD expected right after the build: label, bar fill and whether the
// level-up button shows. A negative storedLevel leaves both keys unwritten, so that case covers a
// player without a save.
struct StartCase {
    const char* name;
    int storedLevel;  // < 0: nothing stored
    int storedXP;
    std::string label;
    float fill;
    bool button;
};

class LevelUIStartTest : public HudTest, public testing::WithParamInterface<StartCase> {};

TEST_P(LevelUIStartTest, ShowsProgressOrTheDueButton) {
    const StartCase& c = GetParam();
    // Stored before Build, because the bar's first state comes from what is restored there.
    if (c.storedLevel >= 0) {
        Preferences::SetInt(PlayerXP::PLAYER_LEVEL_KEY, c.storedLevel);
        Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, c.storedXP);
    }
    Build();
    EXPECT_EQ(rig->levelLabel->text, c.label);
    EXPECT_FLOAT_EQ(rig->xpBar->fillAmount, c.fill);
    EXPECT_EQ(rig->levelUpButton->ActiveSelf(), c.button);
}

// The requirement grows with the level: 10 at level 0, 20 at level 1, 30 at level 2. So 15 at
// level 2 fills half the bar, 9 at level 0 is one short, and 20 at level 1 is due.
INSTANTIATE_TEST_SUITE_P(Cases, LevelUIStartTest,
                         testing::Values(StartCase{"FreshStart", -1, 0, "Level 1", 0.0f, false},
                                         StartCase{"InProgress", 2, 15, "Level 3", 0.5f, false},
                                         StartCase{"JustBelowDue", 0, 9, "Level 1", 0.9f, false},
                                         // The label and bar keep what the scene gave them.
                                         StartCase{"Due", 1, 20, "level (designer)", 0.3f, true}),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             // Names the cases in the test output instead of numbering them;
                             // GoogleTest needs these names to be unique.
                             return std::string(info.param.name);
                         });

using LevelUITest = HudTest;

TEST_F(LevelUITest, ShowLevelUpButtonChangesNothingElse) {
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, 4);
    Build();
    rig->levelUi->ShowLevelUpButton();
    EXPECT_TRUE(rig->levelUpButton->ActiveSelf());
    EXPECT_EQ(rig->levelLabel->text, "Level 1");
    // 4 of 10: showing the button by hand leaves the progress as it was.
    EXPECT_FLOAT_EQ(rig->xpBar->fillAmount, 0.4f);
}

TEST_F(LevelUITest, GainsWhileDueMoveTheBarOnlyUntilTheLevelUp) {
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, 10);
    Build();
    rig->xp->GetXP(5);
    EXPECT_FLOAT_EQ(rig->xpBar->fillAmount, 1.5f);  // drawn before the cap
    EXPECT_EQ(rig->levelLabel->text, "level (designer)");
    rig->button->Click();
    EXPECT_EQ(rig->levelLabel->text, "Level 2");
    // The 5 gained above the requirement don't carry over into the new level's bar.
    EXPECT_FLOAT_EQ(rig->xpBar->fillAmount, 0.0f);
    EXPECT_FALSE(rig->levelUpButton->ActiveSelf());
}

}  // namespace
