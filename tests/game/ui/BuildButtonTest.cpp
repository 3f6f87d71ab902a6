// The build button: its price text, affordability at the exact price, the maximum state that no
// balance unlocks, and the press that pays, builds and hands over to the upgrade button.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/world/SurfaceTestKit.h"

namespace {

class BuildButtonTest : public SurfaceTest {
protected:
    // The ground floor's shopkeeper at its maximum: the first floor is on offer at 2000.
    void StartWithFloorOnOffer(double balance) {
        StoreKeeper(0, 5);
        Start(balance);
        ASSERT_TRUE(BuildShown());
        buildWidget->OnClick.Subscribe(build, &BuildButton::BuildFloor);  // the scene's binding
    }
};

TEST_F(BuildButtonTest, ShowsThePriceAndIsPressableFromTheExactPriceOn) {
    StartWithFloorOnOffer(1999.0);
    EXPECT_EQ(buildPrice->text, "<sprite=0>2K");
    EXPECT_FALSE(buildWidget->interactable);
    money->AddMoney(BigAmount(0.99));
    EXPECT_FALSE(buildWidget->interactable);
    money->AddMoney(BigAmount(0.01));
    EXPECT_TRUE(buildWidget->interactable);
    money->UseMoney(BigAmount(0.5));
    EXPECT_FALSE(buildWidget->interactable);
}

TEST_F(BuildButtonTest, PriceTextKeepsTwoDecimalsBelowAThousand) {
    StoreKeeper(0, 5);
    Build(0.0);
    surface->buildCostEquation = Line(0.0, 312.5);  // floor 1 at 312.50
    Step();
    EXPECT_EQ(buildPrice->text, "<sprite=0>312.50");
}

TEST_F(BuildButtonTest, PressPaysBuildsAndHandsOverToTheUpgradeButton) {
    StartWithFloorOnOffer(2150.0);
    int built = 0;
    surface->OnSurfaceBuilt.Subscribe([&](int floor) {
        ++built;
        EXPECT_EQ(floor, 1);
        // Paid before the build.
        EXPECT_NEAR(Value(money->Balance()), 150.0, 1e-6);
    });

    buildWidget->Click();

    EXPECT_EQ(built, 1);
    EXPECT_NEAR(Value(money->Balance()), 150.0, 1e-6);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 1);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::Success), 1);
    EXPECT_FALSE(BuildShown());
    EXPECT_TRUE(UpgradeShown());
    EXPECT_TRUE(XPBarShown());
    // The upgrade button is drawn for the new floor's shopkeeper, at level 0 and affordable.
    EXPECT_EQ(upgradePrice->text, "<sprite=0>100.00");
    EXPECT_TRUE(upgradeWidget->interactable);
    EXPECT_FLOAT_EQ(xpBar->fillAmount, 0.0f);
    // The hidden build button already holds the next floor's price.
    EXPECT_EQ(buildPrice->text, "<sprite=0>3K");
    EXPECT_FALSE(buildWidget->interactable);
}

TEST_F(BuildButtonTest, MaximumStateStaysUnpressableWhateverTheBalance) {
    StoreTopFloor(2);
    for (int f = 0; f <= 2; ++f) StoreKeeper(f, 5);
    Start(0.0);
    ASSERT_TRUE(BuildShown());
    ASSERT_TRUE(MaxMarkerShown());
    EXPECT_FALSE(buildWidget->interactable);
    money->AddMoney(BigAmount(1e12));
    EXPECT_FALSE(buildWidget->interactable);
    money->UseMoney(BigAmount(1.0));
    EXPECT_FALSE(buildWidget->interactable);
    Step(5);
    EXPECT_FALSE(buildWidget->interactable);
    EXPECT_TRUE(MaxMarkerShown());
}

TEST_F(BuildButtonTest, HidingTakesTheMarkerAlong) {
    StoreTopFloor(2);
    for (int f = 0; f <= 2; ++f) StoreKeeper(f, 5);
    Start(0.0);
    build->HideButton();
    EXPECT_FALSE(BuildShown());
    EXPECT_FALSE(MaxMarkerShown());
}

TEST_F(BuildButtonTest, ShowingLeavesTheMaximumState) {
    StoreTopFloor(2);
    for (int f = 0; f <= 2; ++f) StoreKeeper(f, 5);
    Start(0.0);
    ASSERT_TRUE(MaxMarkerShown());
    build->ShowButton();
    EXPECT_FALSE(MaxMarkerShown());
    money->AddMoney(BigAmount(1e6));
    EXPECT_TRUE(buildWidget->interactable);
}

TEST_F(BuildButtonTest, ShownButtonHasThePriceAndStateOfTheMomentItIsShown) {
    Start(0.0);  // upgrade on offer, build hidden from the start
    ASSERT_FALSE(BuildShown());
    money->AddMoney(BigAmount(2500.0));
    build->ShowButton();
    EXPECT_TRUE(BuildShown());
    EXPECT_FALSE(MaxMarkerShown());
    EXPECT_EQ(buildPrice->text, "<sprite=0>2K");
    EXPECT_TRUE(buildWidget->interactable);
    // From its start on it follows the balance.
    Step();
    money->UseMoney(BigAmount(1000.0));
    EXPECT_FALSE(buildWidget->interactable);
}

TEST_F(BuildButtonTest, InstanceFindsAHiddenButtonAndNamesTheClassWhenThereIsNone) {
    Start(0.0);
    ASSERT_FALSE(BuildShown());
    EXPECT_EQ(&BuildButton::Instance(), build);
    scene.Destroy(build->GetGameObject());
    Step();
    try {
        (void)BuildButton::Instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "BuildButton is missing!");
    }
}

}  // namespace
