// The bot's player profiles on the real play scene: "active" sweeps and starts fevers, "idle"
// does neither and still buys; and the casual player's visiting hours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/PlayFixture.h"
#include "tools/PlayerProfile.h"

namespace {

struct ProfileCase {
    const char* name;
    bool sweeps;
    bool fevers;
};

class PlayerProfileTest : public PlayFixture, public testing::WithParamInterface<ProfileCase> {
protected:
    void SetUp() override {
        options.autoplay = true;
        options.profile = GetParam().name;
        PlayFixture::SetUp();
    }
};

TEST_P(PlayerProfileTest, PlaysAsNamed) {
    const ProfileCase& c = GetParam();
    // The app's bot lives as long as the process: count this test's gestures only.
    const AutoPlayer::Counts before = GameScenes::Bot().GestureCounts();
    LoadPlay();
    StepSeconds(120.0f);
    const AutoPlayer::Counts& after = GameScenes::Bot().GestureCounts();
    const RunStats& stats = Stats();

    // Every profile buys.
    EXPECT_GE(stats.FirstPurchaseSeconds(), 0.0);
    EXPECT_GT(stats.MinersBought(), 0);
    EXPECT_GT(after.taps + after.holds, before.taps + before.holds);
    // Gems were thrown out for all of them; only a sweeping player takes them.
    EXPECT_GT(stats.LootSpawned(), 10);
    if (c.sweeps) {
        EXPECT_GT(after.sweeps, before.sweeps);
        EXPECT_GT(stats.LootCollected(), 0);
    } else {
        EXPECT_EQ(after.sweeps, before.sweeps);
        EXPECT_EQ(stats.LootCollected(), 0);
        EXPECT_EQ(stats.EarnedByLoot().Coefficient(), 0.0);
    }
    if (c.fevers) {
        EXPECT_GT(stats.FeverStarts(), 0);
    } else {
        EXPECT_EQ(after.doubleTaps, before.doubleTaps);
        EXPECT_EQ(stats.FeverStarts(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PlayerProfileTest,
                         testing::Values(ProfileCase{"active", true, true},
                                         ProfileCase{"idle", false, false}),
                         [](const testing::TestParamInfo<ProfileCase>& info) {
                             return std::string(info.param.name);
                         });

struct VisitCase {
    double at;
    bool open;
    double nextChange;
};

TEST(PlayerProfileVisits, TheCasualPlayerComesForThreeMinutesEveryTwoHours) {
    const PlayerProfile casual = PlayerProfile::Named("casual");
    ASSERT_TRUE(casual.Closes());
    const VisitCase cases[] = {{0.0, true, 180.0},      {179.9, true, 180.0},   {180.0, false, 7200.0},
                               {7199.0, false, 7200.0}, {7200.0, true, 7380.0}, {7380.0, false, 14400.0}};
    for (const VisitCase& c : cases) {
        EXPECT_EQ(casual.OpenAt(c.at), c.open) << c.at;
        EXPECT_DOUBLE_EQ(casual.NextChange(c.at), c.nextChange) << c.at;
    }
}

TEST(PlayerProfileVisits, TheOthersNeverClose) {
    for (const char* name : {"active", "idle"}) {
        const PlayerProfile p = PlayerProfile::Named(name);
        EXPECT_FALSE(p.Closes()) << name;
        EXPECT_TRUE(p.OpenAt(1e6)) << name;
        EXPECT_TRUE(std::isinf(p.NextChange(0.0))) << name;
    }
    EXPECT_THROW((void)PlayerProfile::Named("lazy"), std::invalid_argument);
}

}  // namespace
