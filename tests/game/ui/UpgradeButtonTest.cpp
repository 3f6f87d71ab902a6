// The upgrade button: price text and experience bar, affordability at the exact price, the press
// that pays and upgrades the top shopkeeper, the hand-over to the build button at the maximum
// level, and the repeat while held, with its timer kept across a release and reset when the
// money runs short.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/world/SurfaceTestKit.h"

namespace {

class UpgradeButtonTest : public SurfaceTest {
protected:
    // Frames of exactly 1/64 s: half a second is 32 of them, without rounding.
    static constexpr float FRAME = 1.0f / 64.0f;
    // A fresh hold reaches the half second after 32 frames; the repeat comes in the next one.
    static constexpr int FIRST_REPEAT = 33;

    // Floor `top` built, its shopkeeper at the given level and experience (requirement 25).
    void StartOnFloor(int top, int level, int xp, double balance) {
        StoreTopFloor(top);
        for (int f = 0; f < top; ++f) StoreKeeper(f, 5);
        StoreKeeper(top, level, xp);
        Start(balance);
        keeper = floors[static_cast<size_t>(top)].keeper;
        keeper->OnUpgrade.Subscribe([this] { ++upgrades; });
        keeper->OnLevelUp.Subscribe([this] { ++upgrades; });
        upgradeWidget->OnClick.Subscribe(upgrade, &UpgradeButton::UpgradeShopkeeper);  // the scene's binding
    }

    // Holds the button for the given frames (the held-finger call once a frame); the frames of
    // the hold, counted from 1, in which an upgrade happened.
    std::vector<int> Hold(int frames) {
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            Step(1, FRAME);
            const int before = upgrades;
            upgrade->UpgradeButtonSpam();
            if (upgrades != before) at.push_back(i);
        }
        return at;
    }
    // Holds until the first repeat; the frames that took.
    int HoldUntilRepeat() {
        for (int i = 1; i <= 600; ++i)
            if (!Hold(1).empty()) return i;
        ADD_FAILURE() << "no repeat";
        return -1;
    }

    Shopkeeper* keeper = nullptr;
    int upgrades = 0;
};

TEST_F(UpgradeButtonTest, ShowsThePriceAndTheShopkeepersProgress) {
    StartOnFloor(0, 2, 10, 0.0);
    EXPECT_EQ(upgradePrice->text, "<sprite=0>200.00");
    EXPECT_FLOAT_EQ(xpBar->fillAmount, 10.0f / 25.0f);
    EXPECT_TRUE(XPBarShown());
}

TEST_F(UpgradeButtonTest, PressableFromTheExactPriceOn) {
    StartOnFloor(0, 0, 0, 99.99);
    EXPECT_FALSE(upgradeWidget->interactable);
    money->AddMoney(BigAmount(0.01));
    EXPECT_TRUE(upgradeWidget->interactable);
    money->UseMoney(BigAmount(0.01));
    EXPECT_FALSE(upgradeWidget->interactable);
}

TEST_F(UpgradeButtonTest, PressPaysAndUpgradesTheTopShopkeeper) {
    StartOnFloor(1, 0, 0, 1000.0);
    upgradeWidget->Click();
    EXPECT_TRUE(Same(money->Balance(), BigAmount(900.0)));
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 1);
    EXPECT_EQ(keeper->CurrentXP(), 3);
    EXPECT_EQ(floors[0].keeper->CurrentXP(), 0);
    EXPECT_FLOAT_EQ(xpBar->fillAmount, 3.0f / 25.0f);
    EXPECT_EQ(upgradePrice->text, "<sprite=0>100.00");
    EXPECT_TRUE(UpgradeShown());
}

TEST_F(UpgradeButtonTest, LevellingPressMovesThePriceToTheNextLevel) {
    StartOnFloor(0, 1, 24, 150.0);
    upgradeWidget->Click();
    EXPECT_EQ(keeper->CurrentLevel(), 2);
    EXPECT_TRUE(Same(money->Balance(), BigAmount(0.0)));
    EXPECT_EQ(upgradePrice->text, "<sprite=0>200.00");
    EXPECT_FLOAT_EQ(xpBar->fillAmount, 2.0f / 25.0f);
    EXPECT_FALSE(upgradeWidget->interactable);
}

struct HandOverCase {
    int top;
    bool maxState;
    const char* buildPrice;
};

class UpgradeButtonHandOver : public UpgradeButtonTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(UpgradeButtonHandOver, MaxingPressHidesButtonAndBarAndShowsTheBuildButton) {
    // Level 4, 22 of 25: the next upgrade reaches level 5, the maximum.
    StartOnFloor(GetParam().top, 4, 22, 1e6);
    upgradeWidget->Click();
    ASSERT_TRUE(keeper->IsMaxed());
    EXPECT_FALSE(UpgradeShown());
    EXPECT_FALSE(XPBarShown());
    EXPECT_TRUE(BuildShown());
    EXPECT_EQ(MaxMarkerShown(), GetParam().maxState);
    EXPECT_EQ(buildWidget->interactable, !GetParam().maxState);
    if (!GetParam().maxState) {
        EXPECT_EQ(buildPrice->text, GetParam().buildPrice);
    }
    EXPECT_EQ(surface->ReachedMax(), GetParam().maxState);
}

INSTANTIATE_TEST_SUITE_P(Floors, UpgradeButtonHandOver,
                         ::testing::Values(HandOverCase{0, false, "<sprite=0>2K"},
                                           HandOverCase{1, false, "<sprite=0>3K"},
                                           HandOverCase{2, true, ""}));

TEST_F(UpgradeButtonTest, HoldingRepeatsEveryHalfSecond) {
    StartOnFloor(0, 0, 0, 1e6);
    const std::vector<int> at = Hold(77);  // 1.2 s
    // In the first frame that begins with the timer at the interval, then at the same pace:
    // the interval does not shrink.
    EXPECT_EQ(at, (std::vector<int>{FIRST_REPEAT, 2 * FIRST_REPEAT}));
    EXPECT_FLOAT_EQ(upgrade->CurrentSpamInterval(), upgrade->startingSpamInterval);
    EXPECT_NEAR(Value(money->Balance()), 1e6 - 200.0, 1e-6);
}

TEST_F(UpgradeButtonTest, HoldingStopsAtTheMaximumLevel) {
    // 19 of 25 at level 4: the second repeat maxes the shopkeeper and hides the button.
    StartOnFloor(0, 4, 19, 1e6);
    const std::vector<int> at = Hold(240);
    EXPECT_EQ(at.size(), 2u);
    EXPECT_EQ(keeper->CurrentLevel(), 5);
    EXPECT_FALSE(UpgradeShown());
}

TEST_F(UpgradeButtonTest, HoldingWithMoneyForOneUpgradeUpgradesOnce) {
    StartOnFloor(0, 0, 0, 150.0);
    EXPECT_EQ(Hold(180).size(), 1u);
    EXPECT_TRUE(Same(money->Balance(), BigAmount(50.0)));
}

TEST_F(UpgradeButtonTest, ShortBalanceResetsTheHoldAndTheNextRepeatNeedsAFullInterval) {
    StartOnFloor(0, 0, 0, 1e6);
    ASSERT_EQ(HoldUntilRepeat(), FIRST_REPEAT);
    ASSERT_TRUE(Hold(FIRST_REPEAT - 1).empty());  // then just short of the next one
    ASSERT_GT(upgrade->SpamTimer(), 0.4f);

    money->UseMoney(money->Balance() - BigAmount(50.0));  // below the 100 of the next upgrade
    EXPECT_TRUE(Hold(10).empty());
    EXPECT_FLOAT_EQ(upgrade->SpamTimer(), 0.0f);
    EXPECT_FLOAT_EQ(upgrade->CurrentSpamInterval(), upgrade->startingSpamInterval);

    money->AddMoney(BigAmount(1e6));
    const std::vector<int> at = Hold(FIRST_REPEAT + 5);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at[0], FIRST_REPEAT);
}

TEST_F(UpgradeButtonTest, ReleaseKeepsTheTimerForTheNextHold) {
    StartOnFloor(0, 0, 0, 1e6);
    ASSERT_EQ(HoldUntilRepeat(), FIRST_REPEAT);
    ASSERT_TRUE(Hold(19).empty());  // 0.3 s
    Step(64, FRAME);                // released for a second
    const std::vector<int> at = Hold(40);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at[0], FIRST_REPEAT - 19);  // about 0.2 s into the second hold
}

TEST_F(UpgradeButtonTest, InstanceFindsAHiddenButtonAndNamesTheClassWhenThereIsNone) {
    StoreKeeper(0, 5);
    Start(0.0);
    ASSERT_FALSE(UpgradeShown());
    EXPECT_EQ(&UpgradeButton::Instance(), upgrade);
    scene.Destroy(upgrade->GetGameObject());
    Step();
    try {
        (void)UpgradeButton::Instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "UpgradeButton is missing!");
    }
}

}  // namespace
