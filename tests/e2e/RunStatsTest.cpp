// The run counter's shop figures and its longest wait on the real play scene: a wait lasts
// while the balance covers nothing on offer, and a finished game has nothing to wait for.
#include <gtest/gtest.h>

#include <string>

#include "e2e/PlayFixture.h"
#include "game/foundations/SaveSystem.h"
#include "game/workers/Farmable.h"

namespace {

class RunStatsTest : public PlayFixture {
protected:
    // A save with every layer dug, every miner of them at the top level and the building
    // complete; `lastMinerLevel` is the level of the deepest miner.
    void SaveAFinishedGame(int lastMinerLevel) {
        Preferences::SetInt(DigManager::LAST_DUG_LAYER_KEY, DigManager::LAST_LAYER_INDEX);
        const int miners = 2 * DigManager::LAST_LAYER_INDEX;
        for (int id = 0; id < miners; ++id) {
            Preferences::SetInt("CURRENT_MINER_IS_UNLOCKED_" + std::to_string(id), 1);
            Preferences::SetInt("CURRENT_MINER_LEVEL_" + std::to_string(id),
                                id == miners - 1 ? lastMinerLevel : design.workers.maxFarmerLevel);
        }
        Preferences::SetInt(SurfaceManager::LAST_SURFACE_LAYER_KEY, SurfaceManager::LAST_LAYER_INDEX);
        for (int floor = 0; floor <= SurfaceManager::LAST_LAYER_INDEX; ++floor) {
            Preferences::SetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_" + std::to_string(floor), 1);
            Preferences::SetInt("CURRENT_SHOPKEEPER_LEVEL_" + std::to_string(floor),
                                design.surface.floors[static_cast<size_t>(floor)].shopkeeper.maxLevel);
        }
        SaveSystem::SetBigAmount(PlayerMoney::PLAYER_BALANCE_KEY, BigAmount());
    }
};

TEST_F(RunStatsTest, AWaitLastsUntilTheBalanceCoversTheCheapestOffer) {
    LoadPlay();
    // The starting money buys nothing: the wait runs from the first frame.
    const BigAmount cheapest = std::min(Worker(1).GetCost(), Surface().GetCurrentUpgradeCost());
    ASSERT_LT(Money().Balance(), cheapest);
    const double from = Stats().Elapsed();
    ASSERT_TRUE(StepUntil([&] { return Money().HasMoney(cheapest); }, 120.0f));
    const double affordableAt = Stats().Elapsed();
    EXPECT_NEAR(Stats().LongestWaitSeconds(), affordableAt - from, 2.0 * DT);
    EXPECT_NEAR(Stats().LongestWaitFromSeconds(), from, 2.0 * DT);
    // Nobody buys: the offer stays affordable and the longest wait stays as it was.
    const double longest = Stats().LongestWaitSeconds();
    StepSeconds(20.0f);
    EXPECT_DOUBLE_EQ(Stats().LongestWaitSeconds(), longest);
}

struct FinishedCase {
    const char* name;
    int lastMinerLevel;
    bool waits;  // with an empty wallet
};

class FinishedGameTest : public RunStatsTest, public testing::WithParamInterface<FinishedCase> {};

TEST_P(FinishedGameTest, NothingLeftToBuyIsNoWait) {
    const FinishedCase& c = GetParam();
    SaveAFinishedGame(c.lastMinerLevel);
    LoadPlay();
    ASSERT_TRUE(Dig().ReachedMax());
    ASSERT_TRUE(Surface().ReachedMax());
    StepSeconds(10.0f);
    if (c.waits) {
        // One upgrade is still to be had, which the empty wallet could not pay at first.
        EXPECT_GT(Stats().LongestWaitSeconds(), 0.0);
        EXPECT_GE(Stats().LongestWaitFromSeconds(), 0.0);
    } else {
        EXPECT_EQ(Stats().LongestWaitSeconds(), 0.0);
        EXPECT_EQ(Stats().LongestWaitFromSeconds(), -1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, FinishedGameTest,
                         testing::Values(FinishedCase{"EverythingAtTheTop", 10, false},
                                         FinishedCase{"OneMinerBelowTheTop", 9, true}),
                         [](const testing::TestParamInfo<FinishedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RunStatsTest, CountsTheShopsPayoutsAndTheCrowdsPurchases) {
    long long payouts = 0;
    form = PlayScene::Form::StreetCrowd;
    LoadPlay();
    for (const Ref<Farmable>& till : Keeper(0).farmables)
        till->OnProgressCompleted.Subscribe([&] { ++payouts; });
    StepSeconds(60.0f);
    EXPECT_GT(payouts, 0);
    EXPECT_EQ(Stats().ShopPayouts(), payouts);
    EXPECT_GT(Stats().CrowdPurchases(), 0);
    // Nothing of the shop was bought or built.
    EXPECT_EQ(Stats().FirstShopUpgradeSeconds(), -1.0);
    EXPECT_EQ(Stats().FloorBuiltSeconds(1), -1.0);
    EXPECT_EQ(Stats().BuildingCompleteSeconds(), -1.0);
    EXPECT_EQ(Stats().MinersBought(), 0);
}

}  // namespace
