// The balance counter: its first state, the amounts that move it, and its rewrite every frame
// while no combo is open.
#include <gtest/gtest.h>

#include <vector>

#include "game/foundations/SaveSystem.h"
#include "game/player/HudTest.h"

namespace {

using MoneyUITest = HudTest;

TEST_F(MoneyUITest, StartsFromTheRestoredBalance) {
    SaveSystem::SetBigAmount(PlayerMoney::PLAYER_BALANCE_KEY, BigAmount(2.5, 2));
    rig.emplace(engine.GetScene(), 5.0);
    EXPECT_EQ(rig->balanceLabel->text, "balance (designer)");
    engine.Step(DT);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>2.50M");
    EXPECT_EQ(rig->moneyUi->DisplayedMoney().ToString("F1"), "2.50M");
}

TEST_F(MoneyUITest, MovesByItsOwnAmountsAndResetsToTheWallet) {
    Build(5.0);
    rig->moneyUi->AddToDisplayedBalance(BigAmount(-2.0));
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>3.0");
    EXPECT_EQ(rig->money->Balance().ToString("F1"), "5.0");
    rig->moneyUi->AddToDisplayedBalance(BigAmount(1.5, 1));
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>1.50K");
    rig->moneyUi->ResetDisplayedBalance();
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>5.0");
}

TEST_F(MoneyUITest, HitMoneyShowsAtOnceWhileAComboIsOpen) {
    Build(5.0);
    rig->money->AddMoney(BigAmount(10.0));  // a collected piece: wallet and combo
    rig->combo->AddValue(BigAmount(10.0));
    Steps(1);
    rig->money->AddMoney(BigAmount(3.0));  // an ore hit: wallet and balance counter
    rig->moneyUi->AddToDisplayedBalance(BigAmount(3.0));
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>8.0");
    EXPECT_EQ(rig->comboLabel->text, "+10.0");
    Steps(7);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>18.0");
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>" + rig->money->Balance().ToString("F1"));
}

TEST_F(MoneyUITest, RewrittenEveryFrameWhileNoComboIsOpen) {
    Build(5.0);
    for (int frame = 0; frame < 3; ++frame) {
        rig->balanceLabel->text = "stale";
        Steps(1);
        EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>5.0") << frame;
    }
    // While a combo is open nothing rewrites it.
    rig->combo->AddValue(BigAmount(1.0));
    rig->balanceLabel->text = "stale";
    Steps(1);
    EXPECT_EQ(rig->balanceLabel->text, "stale");
}

}  // namespace

namespace {

TEST_F(MoneyUITest, APayOutCountsUpInTheLabelToTheExactValueWhileTheShownBalanceIsExactAtOnce) {
    Build(2820.0);
    rig->moneyUi->countUpSeconds = 1.0f;  // four frames of the rig
    const BigAmount from = rig->moneyUi->DisplayedMoney();
    rig->moneyUi->AddToDisplayedBalance(BigAmount(240.0));
    const BigAmount to = rig->moneyUi->DisplayedMoney();
    EXPECT_TRUE(to == from + BigAmount(240.0));  // exact at once
    std::vector<BigAmount> seen;
    for (int frame = 0; frame < 4; ++frame) {
        Steps(1);
        seen.push_back(rig->moneyUi->LabelMoney());
    }
    // Between the two values and rising, then exactly the new value.
    EXPECT_GT(seen[0], from);
    EXPECT_LT(seen[0], to);
    EXPECT_GT(seen[1], seen[0]);
    EXPECT_LT(seen[2], to);
    EXPECT_TRUE(seen[3] == to);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>" + to.ToString("F1"));
    // A spend shows at once.
    rig->moneyUi->AddToDisplayedBalance(BigAmount(-1000.0));
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>" + (to - BigAmount(1000.0)).ToString("F1"));
}

}  // namespace
