// The player bot on the real play scene, switched on as --autoplay does (through the systems the
// app adds), headless with a fixed seed, fingers only: ten simulated minutes of its play dig to
// layer 3 or deeper on the way buying, upgrading, levelling up, sweeping and starting fevers;
// half an hour also builds the first floor above the ground floor.
#include <gtest/gtest.h>

#include "e2e/PlayFixture.h"

namespace {

class AutoPlayerTest : public PlayFixture {
protected:
    void SetUp() override {
        options.autoplay = true;
        PlayFixture::SetUp();
    }
};

TEST_F(AutoPlayerTest, TenMinutesDigToLayerThree) {
    LoadPlay();
    StepSeconds(600.0f);

    EXPECT_GE(Dig().LastDugLayer(), 3);
    const RunStats& stats = Stats();
    EXPECT_GE(stats.MinersBought(), 2 * (Dig().LastDugLayer() - 1));
    EXPECT_GT(Worker(0).CurrentLevel(), 0);
    EXPECT_GT(XP().Level(), 0);
    EXPECT_GT(stats.LootCollected(), 0);
    // Nearly every gem reaches the tray and is swept up; the few left are still falling or
    // lying there. Gems knocked onto the ledges would vanish by the hundred.
    EXPECT_LE(stats.LootDespawned() * 50, stats.LootSpawned());
    EXPECT_GE(stats.LootCollected() * 100, stats.LootSpawned() * 95);
    EXPECT_GT(stats.FeverStarts(), 0);
    ASSERT_EQ(stats.LayerTimes().size(), static_cast<size_t>(Dig().LastDugLayer() - 1));
    EXPECT_DOUBLE_EQ(stats.FirstDigSeconds(), stats.LayerTimes().front().seconds);
}

// At a frame time of a 20th of a second (a coarse step of the simulator) the bot plays as at 60:
// its scroll drags land on what they were for instead of swinging the view past it and back
// without end, so twenty minutes dig to layer 4 as at 60 frames a second.
TEST_F(AutoPlayerTest, AtTwentyFramesASecondTwentyMinutesDigToLayerFour) {
    LoadPlay();
    constexpr float COARSE_DT = 1.0f / 20.0f;
    for (int i = 0; i < static_cast<int>(1200.0f / COARSE_DT); ++i) engine->Step(COARSE_DT);

    EXPECT_GE(Dig().LastDugLayer(), 4);
    EXPECT_GE(Stats().MinersBought(), 2 * (Dig().LastDugLayer() - 1));
}

TEST_F(AutoPlayerTest, HalfAnHourInTheStreetFormBuildsFloorOne) {
    form = PlayScene::Form::StreetCrowd;
    LoadPlay();
    StepSeconds(1800.0f);

    EXPECT_GE(Surface().lastSurfaceLayer(), 1);
    EXPECT_EQ(Keeper(0).CurrentLevel(), Keeper(0).MaxLevel());
    EXPECT_TRUE(Keeper(1).IsUnlocked());
    const RunStats& stats = Stats();
    EXPECT_GT(stats.FloorBuiltSeconds(1), 0.0);
    // The ground floor was upgraded first, through the HUD, before it could be built on.
    EXPECT_GE(stats.FirstShopUpgradeSeconds(), 0.0);
    EXPECT_LT(stats.FirstShopUpgradeSeconds(), stats.FloorBuiltSeconds(1));
    EXPECT_GT(stats.ShopPayouts(), 0);
    // The mine was not left behind for the shop.
    EXPECT_GE(Dig().LastDugLayer(), 4);
}

}  // namespace
