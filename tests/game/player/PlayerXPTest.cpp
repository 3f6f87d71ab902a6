// Experience: the order of bar, saves and button in a gain, the cap at the threshold, and the
// level-up.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/player/HudTest.h"

namespace {

using Entries = std::vector<std::string>;

struct GainCase {
    const char* name;
    int storedXP;  // restored at level 0, whose threshold is 10
    int gain;
    Entries journal;
    int xpAfter;
};

class PlayerXPGainTest : public HudTest, public testing::WithParamInterface<GainCase> {};

TEST_P(PlayerXPGainTest, RedrawsSavesThenCaps) {
    const GainCase& c = GetParam();
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, c.storedXP);
    Build();
    ProbeXP();
    rig->xp->GetXP(c.gain);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(rig->xp->CurrentXP(), c.xpAfter);
    EXPECT_EQ(Preferences::GetInt(PlayerXP::PLAYER_XP_KEY, -1), c.xpAfter);
    EXPECT_EQ(rig->xp->Level(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerXPGainTest,
    testing::Values(GainCase{"BelowThreshold",
                             0,
                             4,
                             {"set PLAYER_XP=4 [xp=4 bar=0.40 button=off label=Level 1 haptics=0]"},
                             4},
                    GainCase{"ReachesThreshold",
                             4,
                             6,
                             {"set PLAYER_XP=10 [xp=10 bar=1.00 button=off label=Level 1 haptics=0]",
                              "set PLAYER_XP=10 [xp=10 bar=1.00 button=on label=Level 1 haptics=0]"},
                             10},
                    // The bar is drawn before the cap; the excess is lost.
                    GainCase{"Overshoots",
                             4,
                             9,
                             {"set PLAYER_XP=13 [xp=13 bar=1.30 button=off label=Level 1 haptics=0]",
                              "set PLAYER_XP=10 [xp=10 bar=1.30 button=on label=Level 1 haptics=0]"},
                             10},
                    // Already capped (restored due: the bar and label keep the scene's contents): the raised
                    // value is saved first, then the threshold; only the bar moves.
                    GainCase{"WhileCapped",
                             10,
                             3,
                             {"set PLAYER_XP=13 [xp=13 bar=1.30 button=on label=level (designer) haptics=0]",
                              "set PLAYER_XP=10 [xp=10 bar=1.30 button=on label=level (designer) haptics=0]"},
                             10}),
    [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

using PlayerXPTest = HudTest;

TEST_F(PlayerXPTest, LevelUpBelowThresholdStillResetsWithAPulse) {
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, 4);
    Build();
    ProbeXP();
    rig->xp->LevelUp();
    // Pulse before the saves; experience saved before the level; the bar redrawn last.
    EXPECT_EQ(journal, (Entries{
                           "set PLAYER_XP=0 [xp=0 bar=0.40 button=off label=Level 1 haptics=1]",
                           "set PLAYER_LEVEL=1 [xp=0 bar=0.40 button=off label=Level 1 haptics=1]",
                       }));
    EXPECT_EQ(rig->xp->Level(), 1);
    EXPECT_EQ(rig->xp->CurrentXP(), 0);
    EXPECT_EQ(rig->levelLabel->text, "Level 2");
    EXPECT_EQ(rig->xpBar->fillAmount, 0.0f);
    EXPECT_FALSE(rig->levelUpButton->ActiveSelf());
}

TEST_F(PlayerXPTest, ButtonPressLevelsUpAndTheNextThresholdApplies) {
    Build();
    rig->xp->GetXP(25);
    ASSERT_TRUE(rig->levelUpButton->ActiveSelf());
    rig->button->Click();
    EXPECT_EQ(rig->xp->Level(), 1);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 1);
    EXPECT_FALSE(rig->levelUpButton->ActiveSelf());

    // Level 1 needs 20.
    rig->xp->GetXP(15);
    EXPECT_FLOAT_EQ(rig->xpBar->fillAmount, 0.75f);
    EXPECT_FALSE(rig->levelUpButton->ActiveSelf());
    rig->xp->GetXP(10);
    EXPECT_EQ(rig->xp->CurrentXP(), 20);
    EXPECT_TRUE(rig->levelUpButton->ActiveSelf());
    EXPECT_EQ(rig->levelLabel->text, "Level 2");
}

TEST_F(PlayerXPTest, ProgressIsExperienceOverTheLevelsThreshold) {
    Preferences::SetInt(PlayerXP::PLAYER_LEVEL_KEY, 3);
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, 10);
    Build();
    EXPECT_FLOAT_EQ(rig->xp->LevelUpProgress(), 0.25f);
    // Neither compared with the threshold at restore: a stored value above it stays.
    rig.reset();
    engine.LoadScene(std::make_unique<Scene>());
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, 55);
    Build();
    EXPECT_EQ(rig->xp->CurrentXP(), 55);
    EXPECT_FLOAT_EQ(rig->xp->LevelUpProgress(), 1.375f);
    EXPECT_TRUE(rig->levelUpButton->ActiveSelf());
}

struct StoredLevelCase {
    int level;
    int xp;
    int usedLevel;
    int usedXP;
    const char* label;
};

class PlayerXPStored : public HudTest, public testing::WithParamInterface<StoredLevelCase> {};

// A damaged save: a level below 0 or past PlayerXP::MAX_LEVEL and negative experience are held
// to the range, each with one warning naming the key; the HUD shows the used level.
TEST_P(PlayerXPStored, OutOfRangeIsClampedWithOneWarningEach) {
    const StoredLevelCase& c = GetParam();
    Preferences::SetInt(PlayerXP::PLAYER_LEVEL_KEY, c.level);
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, c.xp);
    Log::Capture logged;
    Build();
    EXPECT_EQ(rig->xp->Level(), c.usedLevel);
    EXPECT_EQ(rig->xp->CurrentXP(), c.usedXP);
    EXPECT_EQ(rig->levelLabel->text, c.label);
    const auto warned = [&](const char* key, int stored, int used) {
        return logged.Count(std::string(key) + " holds " + std::to_string(stored) + ", outside " +
                            (std::string(key) == PlayerXP::PLAYER_LEVEL_KEY ? "0..99999" : "0..2147483647") +
                            "; using " + std::to_string(used));
    };
    EXPECT_EQ(warned(PlayerXP::PLAYER_LEVEL_KEY, c.level, c.usedLevel), c.level == c.usedLevel ? 0 : 1);
    EXPECT_EQ(warned(PlayerXP::PLAYER_XP_KEY, c.xp, c.usedXP), c.xp == c.usedXP ? 0 : 1);
    EXPECT_EQ(logged.Lines().size(), static_cast<size_t>((c.level != c.usedLevel) + (c.xp != c.usedXP)));
    // A level-up at the cap keeps the level.
    rig->xp->LevelUp();
    EXPECT_EQ(rig->xp->Level(), c.usedLevel < PlayerXP::MAX_LEVEL ? c.usedLevel + 1 : PlayerXP::MAX_LEVEL);
}

INSTANTIATE_TEST_SUITE_P(Values, PlayerXPStored,
                         testing::Values(StoredLevelCase{-3, 4, 0, 4, "Level 1"},
                                         StoredLevelCase{INT_MIN, -7, 0, 0, "Level 1"},
                                         StoredLevelCase{INT_MAX, 0, 99'999, 0, "Level 100000"},
                                         StoredLevelCase{100'000, INT_MIN, 99'999, 0, "Level 100000"},
                                         StoredLevelCase{99'999, 3, 99'999, 3, "Level 100000"},
                                         StoredLevelCase{2, -1, 2, 0, "Level 3"}));

}  // namespace
