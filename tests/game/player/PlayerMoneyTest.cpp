// The wallet: what is saved and announced in which order, affordability, and how a spend
// reconciles the balance and combo counters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/player/HudTest.h"

namespace {

using PlayerMoneyTest = HudTest;
using Entries = std::vector<std::string>;

TEST_F(PlayerMoneyTest, AddMoneySavesThenAnnouncesAndLeavesTheCounterToTheCaller) {
    Build(5.0);
    ProbeMoney();
    rig->money->AddMoney(BigAmount(7.0));
    EXPECT_EQ(journal, (Entries{
                           "set PLAYER_BALANCE_MAG=0 [bal=12.0 shown=<sprite=0>5.0 combo=]",
                           "set PLAYER_BALANCE_COEFF=12 [bal=12.0 shown=<sprite=0>5.0 combo=]",
                           "event OnPlayerBalanceChanged [bal=12.0 shown=<sprite=0>5.0 combo=]",
                       }));
}

struct SpendCase {
    const char* name;
    double start;
    double loot;  // collected just before the spend: in the wallet, still pending on the combo
    double spend;
    Entries journal;
    std::string shownNextFrame;
    std::string shownAfterCombo;  // once the combo's time has run out
};

class PlayerMoneySpendTest : public HudTest, public testing::WithParamInterface<SpendCase> {};

TEST_P(PlayerMoneySpendTest, ChargesReconcilesSavesThenAnnounces) {
    const SpendCase& c = GetParam();
    Build(c.start);
    if (c.loot != 0.0) {
        rig->money->AddMoney(BigAmount(c.loot));
        rig->combo->AddValue(BigAmount(c.loot));
    }
    journal.clear();
    ProbeMoney();
    rig->money->UseMoney(BigAmount(c.spend));
    EXPECT_EQ(journal, c.journal);
    probe = nullptr;
    Steps(1);
    EXPECT_EQ(rig->balanceLabel->text, c.shownNextFrame);
    Steps(8);
    EXPECT_EQ(rig->balanceLabel->text, c.shownAfterCombo);
    EXPECT_EQ(rig->comboLabel->text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMoneySpendTest,
    testing::Values(
        // The shown balance covers the price: it drops by it, and the combo arrives later.
        SpendCase{"CoveredWhileComboOpen",
                  20.0,
                  10.0,
                  15.0,
                  {"set PLAYER_BALANCE_MAG=0 [bal=15.0 shown=<sprite=0>5.0 combo=+10.0]",
                   "set PLAYER_BALANCE_COEFF=15 [bal=15.0 shown=<sprite=0>5.0 combo=+10.0]",
                   "event OnPlayerBalanceChanged [bal=15.0 shown=<sprite=0>5.0 combo=+10.0]"},
                  "<sprite=0>5.0",
                  "<sprite=0>15.0"},
        // Exactly the shown balance still counts as covered (>=).
        SpendCase{"ExactlyCovered",
                  5.0,
                  10.0,
                  5.0,
                  {"set PLAYER_BALANCE_MAG=0 [bal=10.0 shown=<sprite=0>0.0 combo=+10.0]",
                   "set PLAYER_BALANCE_COEFF=10 [bal=10.0 shown=<sprite=0>0.0 combo=+10.0]",
                   "event OnPlayerBalanceChanged [bal=10.0 shown=<sprite=0>0.0 combo=+10.0]"},
                  "<sprite=0>0.0",
                  "<sprite=0>10.0"},
        // More than is shown: the counter jumps to the true balance (which holds the loot) and
        // the combo is dropped, so the loot is not counted twice.
        SpendCase{"BeyondTheShownBalance",
                  5.0,
                  10.0,
                  8.0,
                  {"set PLAYER_BALANCE_MAG=0 [bal=7.0 shown=<sprite=0>7.0 combo=+0.0]",
                   "set PLAYER_BALANCE_COEFF=7 [bal=7.0 shown=<sprite=0>7.0 combo=+0.0]",
                   "event OnPlayerBalanceChanged [bal=7.0 shown=<sprite=0>7.0 combo=+0.0]"},
                  "<sprite=0>7.0",
                  "<sprite=0>7.0"},
        // No combo, a spend beyond the balance: nothing stops it, the balance goes negative.
        SpendCase{"BeyondTheBalance",
                  5.0,
                  0.0,
                  8.0,
                  {"set PLAYER_BALANCE_MAG=0 [bal=-3.0 shown=<sprite=0>-3.0 combo=+0.0]",
                   "set PLAYER_BALANCE_COEFF=-3 [bal=-3.0 shown=<sprite=0>-3.0 combo=+0.0]",
                   "event OnPlayerBalanceChanged [bal=-3.0 shown=<sprite=0>-3.0 combo=+0.0]"},
                  "<sprite=0>-3.0",
                  "<sprite=0>-3.0"}),
    [](const testing::TestParamInfo<SpendCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerMoneyTest, SpendingFromASubtractedFormShowsTheFixedPointText) {
    // 1,000 - 500 is held as (0.5, 1), which shows without a suffix.
    Build(1000.0);
    rig->money->UseMoney(BigAmount(500.0));
    EXPECT_EQ(rig->money->Balance().Magnitude(), 1);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>500.0");
}

struct AffordCase {
    const char* name;
    double start;
    double spentFirst;
    BigAmount price;
    bool affordable;
};

class PlayerMoneyAffordTest : public HudTest, public testing::WithParamInterface<AffordCase> {};

TEST_P(PlayerMoneyAffordTest, HasMoneyIsBalanceAtLeastPrice) {
    const AffordCase& c = GetParam();
    Build(c.start);
    if (c.spentFirst != 0.0) rig->money->UseMoney(BigAmount(c.spentFirst));
    EXPECT_EQ(rig->money->HasMoney(c.price), c.affordable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMoneyAffordTest,
    testing::Values(AffordCase{"ExactBalance", 5.0, 0.0, BigAmount(5.0), true},
                    AffordCase{"JustAbove", 5.0, 0.0, BigAmount(5.01), false},
                    AffordCase{"Nothing", 5.0, 0.0, BigAmount::Zero(), true},
                    // (0.5, 1) against (500, 0): the same number in another form.
                    AffordCase{"OtherForm", 1000.0, 500.0, BigAmount(500.0), true},
                    AffordCase{"OtherFormAbove", 1000.0, 500.0, BigAmount(500.5), false},
                    AffordCase{"FarLarger", 1e30, 0.0, BigAmount(1.0, 9), true},
                    AffordCase{"Negative", 5.0, 8.0, BigAmount::Zero(), false},
                    // NaN compares level with any amount; it buys nothing.
                    AffordCase{"NanPrice", 5.0, 0.0, BigAmount(std::nan("")), false},
                    AffordCase{"NanPriceOnABigBalance", 1e30, 0.0, BigAmount(std::nan(""), 3), false}),
    [](const testing::TestParamInfo<AffordCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerMoneyTest, HasMoneyOfItsOwnBalanceHoldsAfterEveryChange) {
    Build(5.0);
    for (double v : {0.37, 999.0, 12345.6, 7e9}) {
        rig->money->AddMoney(BigAmount(v));
        EXPECT_TRUE(rig->money->HasMoney(rig->money->Balance())) << v;
    }
    rig->money->UseMoney(BigAmount(7e9 - 3.0));
    EXPECT_TRUE(rig->money->HasMoney(rig->money->Balance()));
}

}  // namespace
