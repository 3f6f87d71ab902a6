// The loot data assets: a piece's reward comes from rewardD and a shopkeeper's from the curve,
// each independent of the other; money per ore hit comes from currencyOnFarmD.
#include <gtest/gtest.h>

#include "game/loot/FarmableLootableRange.h"
#include "game/loot/LootableData.h"

namespace {

// Fills loot data whose reward curve passes through two chosen points, then reads it back through
// both GetReward overloads. The call without an argument must follow rewardD alone, the call with
// a level the curve alone. Level 0 gives curveAtZero and level 100 gives curveAtZero + 100 *
// slope, so Data(1500, 10, 5) is worth 10 + 2 * 5 = 20 at level 2.
LootableData Data(double rewardD, double curveAtZero, double curveSlope) {
    LootableData d;
    d.rewardD = rewardD;
    d.xpToGive = 4;
    d.rewardEquation.valueAtLevelA = curveAtZero;
    d.rewardEquation.levelA = 0;
    d.rewardEquation.levelB = 100;
    d.rewardEquation.valueAtLevelB = curveAtZero + 100.0 * curveSlope;
    return d;
}

TEST(LootableDataTest, APieceRewardOfZeroIsTheZeroAmountAndStillGrantsExperience) {
    const LootableData d = Data(0.0, 10.0, 5.0);
    EXPECT_EQ(d.GetReward().Coefficient(), 0.0);
    EXPECT_EQ(d.GetReward().Magnitude(), 0);
    EXPECT_EQ(d.GetXP(), 4);
}

TEST(LootableDataTest, PieceAndShopRewardsAreIndependent) {
    LootableData d = Data(1500.0, 10.0, 5.0);
    EXPECT_EQ(d.GetReward().ToString("F2"), "1.50K");
    EXPECT_EQ(d.GetReward(2).ToString("F2"), "20.00");
    d.rewardD = 7.0;
    EXPECT_EQ(d.GetReward(2).ToString("F2"), "20.00");
    // This moves only the level 0 end of the curve, and the piece's reward must still be the 7 set
    // above.
    d.rewardEquation.valueAtLevelA = 1000.0;
    EXPECT_EQ(d.GetReward().ToString("F2"), "7.00");
}

TEST(FarmableLootableRangeTest, MoneyPerHitIsTheAmountOfCurrencyOnFarmD) {
    FarmableLootableRange band;
    band.currencyOnFarmD = 2500000.0;
    EXPECT_EQ(band.currencyOnFarm().ToString("F1"), "2.50M");
    band.currencyOnFarmD = 0.0;
    EXPECT_EQ(band.currencyOnFarm().Magnitude(), 0);
    EXPECT_EQ(band.currencyOnFarm().Coefficient(), 0.0);
}

}  // namespace
