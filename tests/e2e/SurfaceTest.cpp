// The building above the mine on the real play scene: a new game's floors and shop buttons, the
// shop buttons pressed through fingers on the HUD up to the finished building, a floor built
// during play that earns at once, and holding the upgrade button.
#include <gtest/gtest.h>

#include <string>

#include "e2e/PlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/SaveSystem.h"
#include "game/ui/BuildButton.h"
#include "game/ui/UpgradeButton.h"
#include "game/workers/Farmable.h"

namespace {

// The building in the street form, where every shop earns on its own clock and the task text
// counts floors.
class SurfaceTest : public PlayFixture {
protected:
    SurfaceTest() { form = PlayScene::Form::StreetCrowd; }

    // Money for the whole building many times over: 1e15.
    static void SaveAFortune() {
        SaveSystem::SetBigAmount(PlayerMoney::PLAYER_BALANCE_KEY, BigAmount(1.0, 5));
    }

    GameObject& UpgradeObject() { return Named("Upgrade Button"); }
    GameObject& BuildObject() { return Named("Build Button"); }
    Button& UpgradeButtonWidget() { return *UpgradeObject().GetComponent<Button>(); }
    Button& BuildButtonWidget() { return *BuildObject().GetComponent<Button>(); }
    std::string TaskText() { return Named("Task").GetComponent<TextLabel>()->text; }

    // A point of the HUD that is no button: the top bar.
    glm::vec2 OffTheButtons() {
        const glm::vec2 p = CenterOf(Named("Top Bar"));
        if (!Touch::IsOverGui(p)) throw std::runtime_error("the top bar is not UI");
        return p;
    }

    // Upgrades of the top shopkeeper, the ones that level it up included.
    int ShopUpgrades() const { return upgrades; }
    void CountUpgradesOf(Shopkeeper& keeper) {
        keeper.OnUpgrade.Subscribe([this] { ++upgrades; });
        keeper.OnLevelUp.Subscribe([this] { ++upgrades; });
    }

    int upgrades = 0;
};

TEST_F(SurfaceTest, ANewGameHasTheGroundFloorAndOffersItsUpgrade) {
    ASSERT_FALSE(Preferences::HasKey(SurfaceManager::LAST_SURFACE_LAYER_KEY));
    LoadPlay();
    SurfaceManager& surface = Surface();
    EXPECT_EQ(surface.lastSurfaceLayer(), 0);
    ASSERT_EQ(surface.SortedLayers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("floor " + std::to_string(i));
        const SurfaceLayer& floor = Floor(i);
        EXPECT_EQ(floor.GetGameObject()->ActiveSelf(), i == 0);
        // Only the shown floor is worked: its shopkeeper is the one earning.
        EXPECT_EQ(Keeper(i).IsEarning(), i == 0);
    }
    EXPECT_TRUE(Floor(0).ceilingProps->ActiveInHierarchy()) << "the ground floor's roof";
    EXPECT_EQ(surface.LastUnlockedShopkeeper(), &Keeper(0));
    EXPECT_EQ(Keeper(0).CurrentLevel(), 0);

    EXPECT_TRUE(UpgradeObject().ActiveInHierarchy());
    EXPECT_FALSE(BuildObject().ActiveInHierarchy());
    const BigAmount buildPrice = design.surface.buildCost.GetBigAmountValueAtLevel(1);
    EXPECT_EQ(surface.GetCurrentBuildCost(), buildPrice);
    EXPECT_EQ(surface.GetCurrentUpgradeCost(), design.surface.upgradeCost.GetBigAmountValueAtLevel(0));
    EXPECT_EQ(TaskText(), "Unlocked : 1/3");
}

TEST_F(SurfaceTest, TheShopButtonsTakeTurnsUpToTheFinishedBuilding) {
    SaveAFortune();
    LoadPlay();
    SurfaceManager& surface = Surface();
    int builds = 0;
    int upgradeTaps = 0;
    // Each floor: upgrades until its shopkeeper is at its top level, then the build button. A tap
    // may bring a repeat along with its click: the hold's timer carries over from earlier taps.
    for (int taps = 0; taps < 1000 && !surface.ReachedMax(); ++taps) {
        const int floor = surface.lastSurfaceLayer();
        Shopkeeper& keeper = Keeper(floor);
        const bool upgrading = UpgradeObject().ActiveInHierarchy();
        SCOPED_TRACE("floor " + std::to_string(floor) + ", level " + std::to_string(keeper.CurrentLevel()));
        ASSERT_EQ(upgrading, !keeper.IsMaxed());
        const BigAmount price = upgrading ? surface.GetCurrentUpgradeCost() : surface.GetCurrentBuildCost();
        const TextLabel* label = upgrading ? UpgradeObject().GetComponent<UpgradeButton>()->priceText.Get()
                                           : BuildObject().GetComponent<BuildButton>()->priceText.Get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "<sprite=0>" + price.ToString("F2"));
        const int levelBefore = keeper.CurrentLevel();
        const int xpBefore = keeper.CurrentXP();
        ASSERT_NO_FATAL_FAILURE(TapTheShopButton());
        if (upgrading) {
            ++upgradeTaps;
            EXPECT_TRUE(keeper.CurrentLevel() == levelBefore + 1 || keeper.CurrentXP() > xpBefore);
            EXPECT_EQ(surface.lastSurfaceLayer(), floor);
        } else {
            ++builds;
            ASSERT_EQ(surface.lastSurfaceLayer(), floor + 1);
            EXPECT_TRUE(Floor(floor + 1).GetGameObject()->ActiveSelf());
            EXPECT_FALSE(Floor(floor).ceilingProps->ActiveSelf()) << "the roof below a new floor";
            EXPECT_EQ(surface.LastUnlockedShopkeeper(), &Keeper(floor + 1));
            EXPECT_TRUE(Keeper(floor + 1).IsUnlocked());
            EXPECT_EQ(TaskText(), "Unlocked : " + std::to_string(floor + 2) + "/3");
        }
    }
    ASSERT_TRUE(surface.ReachedMax());
    EXPECT_EQ(builds, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Keeper(i).CurrentLevel(), design.surface.floors[i].shopkeeper.maxLevel);
    // About ten upgrades a level on each floor.
    int levels = 0;
    for (const auto& f : design.surface.floors) levels += f.shopkeeper.maxLevel;
    EXPECT_GE(upgradeTaps, levels * 5);
    EXPECT_LE(upgradeTaps, levels * 10);

    // The finished building: the build button in its maximum state, which a finger cannot press.
    EXPECT_FALSE(UpgradeObject().ActiveInHierarchy());
    ASSERT_TRUE(BuildObject().ActiveInHierarchy());
    EXPECT_TRUE(Named("Max Marker").ActiveInHierarchy());
    EXPECT_FALSE(BuildButtonWidget().interactable);
    Tap(1, CenterOf(BuildObject()));
    Step(30);
    EXPECT_EQ(surface.lastSurfaceLayer(), SurfaceManager::LAST_LAYER_INDEX);
    EXPECT_TRUE(Named("Max Marker").ActiveInHierarchy());
    EXPECT_FALSE(BuildButtonWidget().interactable) << "still not pressable after balance changes";
    EXPECT_EQ(TaskText(), "Unlocked : 3/3");
}

TEST_F(SurfaceTest, AFloorBuiltDuringPlayEarnsAtOnce) {
    SaveAFortune();
    LoadPlay();
    SurfaceManager& surface = Surface();
    for (int taps = 0; taps < 200 && surface.lastSurfaceLayer() == 0; ++taps)
        ASSERT_NO_FATAL_FAILURE(TapTheShopButton());
    ASSERT_EQ(surface.lastSurfaceLayer(), 1);
    EXPECT_EQ(Preferences::GetInt(SurfaceManager::LAST_SURFACE_LAYER_KEY, -9), 1);
    EXPECT_EQ(Preferences::GetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_1", 0), 1);

    // The register steps on its own: no shop earns from anything but its own completions, so the
    // balance just before floor 1's completion and just after it differ by its reward alone.
    Shopkeeper& keeper = Keeper(1);
    ASSERT_TRUE(keeper.IsEarning());
    Farmable& till = *keeper.farmables.at(0).Get();
    BigAmount beforePayout, afterPayout;
    int payouts = 0;
    const long long payoutsBefore = Stats().ShopPayouts();
    till.OnProgressMade.Subscribe([&] { beforePayout = Money().Balance(); });
    till.OnProgressCompleted.Subscribe([&] {
        afterPayout = Money().Balance();
        ++payouts;
    });
    ASSERT_TRUE(StepUntil([&] { return payouts > 0; }, 20.0f)) << "floor 1's register never paid";
    const BigAmount reward = design.surface.floors[1].shopkeeper.reward.GetBigAmountValueAtLevel(0);
    EXPECT_EQ(afterPayout, beforePayout + reward);
    EXPECT_GT(Stats().ShopPayouts(), payoutsBefore);
    // And it goes on: about `speed` steps a second, hitsToLoot steps a pay-out.
    StepSeconds(30.0f);
    const double expected = 30.0 * keeper.Speed() / till.hitsToLoot;
    EXPECT_GE(payouts, static_cast<int>(expected * 0.8));
    EXPECT_LE(payouts, static_cast<int>(expected * 1.2) + 1);
}

struct ShopHoldCase {
    const char* name;
    int heldFrames;  // on the button
    int slidFrames;  // then off it, still down; 0: lifted on the button
    int upgrades;    // repeats, and the release's click when lifted on the button
};

class ShopHoldTest : public SurfaceTest, public testing::WithParamInterface<ShopHoldCase> {};

TEST_P(ShopHoldTest, HoldingTheUpgradeButtonRepeatsEveryHalfSecondWhileOnIt) {
    const ShopHoldCase& c = GetParam();
    SaveAFortune();
    LoadPlay();
    CountUpgradesOf(Keeper(0));
    ASSERT_TRUE(UpgradeButtonWidget().interactable);
    const glm::vec2 on = CenterOf(UpgradeObject());
    Touch::Inject(1, on, true);
    Step(c.heldFrames);
    if (c.slidFrames > 0) {
        Touch::Inject(1, OffTheButtons(), true);
        Step(c.slidFrames);
        Touch::Inject(1, OffTheButtons(), false);
    } else {
        Touch::Inject(1, on, false);
    }
    Step();
    EXPECT_EQ(ShopUpgrades(), c.upgrades);
    Step(60);
    EXPECT_EQ(ShopUpgrades(), c.upgrades) << "nothing after the finger is lifted";
}

// A repeat on the first frame that begins with half a second held.
INSTANTIATE_TEST_SUITE_P(
    Holds, ShopHoldTest,
    testing::Values(ShopHoldCase{"Tap", 1, 0, 1}, ShopHoldCase{"ShorterThanHalf", 25, 0, 1},
                    ShopHoldCase{"OnePointTwoSeconds", 72, 0, 3}, ShopHoldCase{"ThreeSeconds", 180, 0, 6},
                    ShopHoldCase{"SlidOffAfterOnePointTwo", 72, 120, 2},
                    ShopHoldCase{"SlidOffAtOnce", 5, 120, 0}),
    [](const testing::TestParamInfo<ShopHoldCase>& info) { return std::string(info.param.name); });

}  // namespace
