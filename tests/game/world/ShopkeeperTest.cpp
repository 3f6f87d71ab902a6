// The shopkeeper: its own save keys, the experience an upgrade gives and the level-up, the
// pay-out per completed register, the earning links made once, the upkeep clock of a street
// scene, the diner link, and the diner accessor it asks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/world/SurfaceTestKit.h"

namespace {

using ShopkeeperTest = SurfaceTest;

TEST_F(ShopkeeperTest, RestoresItsOwnKeysByFloorIndex) {
    StoreTopFloor(1);
    StoreKeeper(0, 5);
    StoreKeeper(1, 2, 7);
    // A plain worker's keys with the same number belong to someone else.
    Preferences::SetInt("CURRENT_FARMER_LEVEL_1", 4);
    Preferences::SetInt("CURRENT_FARMER_XP_1", 1);
    Start(0.0);
    const Shopkeeper& keeper = *floors[1].keeper;
    EXPECT_EQ(keeper.ID(), 1);
    EXPECT_TRUE(keeper.IsUnlocked());
    EXPECT_EQ(keeper.CurrentLevel(), 2);
    EXPECT_EQ(keeper.CurrentXP(), 7);
    EXPECT_FLOAT_EQ(keeper.Speed(), 2.0f);  // the roster's speed at level 2
    EXPECT_TRUE(floors[1].model->ActiveSelf());
}

TEST_F(ShopkeeperTest, ShopkeeperWithoutItsUnlockKeyIsLockedAndEarnsNothing) {
    StoreTopFloor(1);
    StoreKeeper(0, 5);
    StoreKeeper(1, 0, 0, false);
    Start(100.0);
    const TestFloor& floor = floors[1];
    EXPECT_TRUE(floor.object->ActiveSelf());
    EXPECT_FALSE(floor.keeper->IsUnlocked());
    EXPECT_FALSE(floor.model->ActiveSelf());
    floor.till->Progress();
    EXPECT_TRUE(Same(money->Balance(), BigAmount(100.0)));
    EXPECT_TRUE(TextsAt(1).empty());
}

struct XPCase {
    int required;
    int perUpgrade;
    int upgradesToLevel;
};

class ShopkeeperUpgrade : public SurfaceTest, public ::testing::WithParamInterface<XPCase> {};

TEST_P(ShopkeeperUpgrade, TakesAboutTenUpgradesPerLevel) {
    const XPCase c = GetParam();
    StoreKeeper(0, 1);
    Start(0.0, c.required);
    Shopkeeper& keeper = *floors[0].keeper;
    int upgraded = 0;
    int levelled = 0;
    keeper.OnUpgrade.Subscribe([&] { ++upgraded; });
    keeper.OnLevelUp.Subscribe([&] { ++levelled; });
    writes.clear();

    for (int n = 1; n < c.upgradesToLevel; ++n) {
        keeper.UpgradeButton();
        ASSERT_EQ(keeper.CurrentXP(), n * c.perUpgrade) << "upgrade " << n;
        EXPECT_EQ(Preferences::GetInt("CURRENT_SHOPKEEPER_XP_0"), n * c.perUpgrade);
    }
    EXPECT_EQ(upgraded, c.upgradesToLevel - 1);
    EXPECT_EQ(levelled, 0);
    EXPECT_EQ(keeper.CurrentLevel(), 1);
    writes.clear();

    keeper.UpgradeButton();  // reaches the requirement
    EXPECT_EQ(keeper.CurrentLevel(), 2);
    EXPECT_EQ(keeper.CurrentXP(), c.upgradesToLevel * c.perUpgrade - c.required);
    EXPECT_EQ(upgraded, c.upgradesToLevel - 1);  // no OnUpgrade for the levelling one
    EXPECT_EQ(levelled, 1);
    EXPECT_EQ(writes, (std::vector<std::string>{"CURRENT_SHOPKEEPER_LEVEL_0", "CURRENT_SHOPKEEPER_XP_0"}));
    EXPECT_EQ(Preferences::GetInt("CURRENT_SHOPKEEPER_LEVEL_0"), 2);
    EXPECT_EQ(Preferences::GetInt("CURRENT_SHOPKEEPER_XP_0"), keeper.CurrentXP());
    EXPECT_FLOAT_EQ(keeper.Speed(), 2.0f);
    // Its floor shows one more decoration.
    EXPECT_EQ(Decorations(floors[0]), FirstShown(2));
    // Nobody was charged: the upgrade button pays.
    EXPECT_TRUE(Same(money->Balance(), BigAmount(0.0)));
}

INSTANTIATE_TEST_SUITE_P(Requirements, ShopkeeperUpgrade,
                         ::testing::Values(XPCase{25, 3, 9}, XPCase{5, 1, 5}, XPCase{10, 1, 10},
                                           XPCase{30, 3, 10}, XPCase{100, 10, 10}, XPCase{1, 1, 1},
                                           XPCase{21, 3, 7}));

struct MaxCase {
    int level;
    bool maxed;
};

class ShopkeeperMaxed : public SurfaceTest, public ::testing::WithParamInterface<MaxCase> {};

TEST_P(ShopkeeperMaxed, OnlyTheMaximumLevelItselfIsMaxed) {
    StoreKeeper(0, GetParam().level);
    Start(0.0);
    EXPECT_EQ(floors[0].keeper->MaxLevel(), 5);
    EXPECT_EQ(floors[0].keeper->IsMaxed(), GetParam().maxed);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopkeeperMaxed,
                         // A stored level past the maximum is held to the maximum.
                         ::testing::Values(MaxCase{0, false}, MaxCase{4, false}, MaxCase{5, true},
                                           MaxCase{6, true}, MaxCase{INT_MAX, true}, MaxCase{-4, false}));

TEST_F(ShopkeeperTest, CompletedRegisterPaysTheRewardOfItsLevelOnce) {
    StoreTopFloor(1);
    StoreKeeper(0, 5);
    StoreKeeper(1, 2);
    Start(100.0);
    const BigAmount shown = MoneyUI::Instance().DisplayedMoney();
    ASSERT_FALSE(floors[1].anim->GetBool(Shopkeeper::CELEBRATE_TRIGGER));

    floors[1].till->Progress();

    EXPECT_TRUE(Same(money->Balance(), BigAmount(100.0) + Reward(2)));
    EXPECT_TRUE(Same(MoneyUI::Instance().DisplayedMoney(), shown + Reward(2)));
    EXPECT_EQ(TextsAt(1), std::vector<std::string>{"<sprite=0>20.0"});
    EXPECT_TRUE(TextsAt(0).empty());
    EXPECT_TRUE(floors[1].anim->GetBool(Shopkeeper::CELEBRATE_TRIGGER));
    EXPECT_FALSE(floors[0].anim->GetBool(Shopkeeper::CELEBRATE_TRIGGER));
}

TEST_F(ShopkeeperTest, LaterBuildsInitialiseAgainWithoutASecondPayOutOrClock) {
    withCrowd = true;
    StoreKeeper(0, 5);
    Start(0.0);
    Shopkeeper& ground = *floors[0].keeper;
    ASSERT_EQ(ground.RunningRoutines(), 1);

    surface->BuildHigher();
    surface->BuildHigher();  // floor 0 initialised three times in all
    EXPECT_EQ(ground.RunningRoutines(), 1);
    EXPECT_EQ(floors[1].keeper->RunningRoutines(), 1);
    EXPECT_EQ(floors[2].keeper->RunningRoutines(), 1);

    const BigAmount before = money->Balance();
    floors[0].till->Progress();
    EXPECT_TRUE(Same(money->Balance(), before + Reward(5)));
    EXPECT_EQ(TextsAt(0).size(), 1u);
}

TEST_F(ShopkeeperTest, FloorBuiltDuringPlayEarnsRightAway) {
    StoreKeeper(0, 5);
    Start(0.0);
    surface->BuildHigher();
    floors[1].till->Progress();
    EXPECT_TRUE(Same(money->Balance(), Reward(0)));
    EXPECT_EQ(TextsAt(1), std::vector<std::string>{"<sprite=0>10.0"});
}

TEST_F(ShopkeeperTest, FloorBuiltDuringPlayStartsItsClockInAStreetScene) {
    withCrowd = true;
    StoreKeeper(0, 5);
    Start(0.0);
    int steps = 0;
    floors[1].till->OnProgressMade.Subscribe([&] { ++steps; });
    surface->BuildHigher();
    Step(125);  // about two seconds at speed 1
    EXPECT_EQ(steps, 2);
}

TEST_F(ShopkeeperTest, NoClockWithoutAStreetCrowd) {
    StoreKeeper(0, 5);
    Start(0.0);
    EXPECT_EQ(floors[0].keeper->RunningRoutines(), 0);
    Step(300);
    EXPECT_TRUE(Same(money->Balance(), BigAmount(0.0)));
}

// The clock of a street scene, at frames of exactly 1/64 s so the sums are exact.
class ShopkeeperClock : public SurfaceTest {
protected:
    static constexpr float DT = 1.0f / 64.0f;

    void StartAtSpeed(float speed) {
        withCrowd = true;
        StoreKeeper(0, 0);
        Build(0.0);
        roster->speedEquation = Line(speed, 0.0);
        floors[0].till->OnProgressMade.Subscribe([this] { stepsThisFrame.back() += 1; });
        Frame();
    }
    void Frame(float dt = DT) {
        stepsThisFrame.push_back(0);
        Step(1, dt);
    }
    // The frames, counted from the first, in which the shop took a work step.
    [[nodiscard]] std::vector<size_t> WorkFrames() const {
        std::vector<size_t> at;
        for (size_t i = 0; i < stepsThisFrame.size(); ++i)
            for (int n = 0; n < stepsThisFrame[i]; ++n) at.push_back(i);
        return at;
    }

    std::vector<int> stepsThisFrame;
};

TEST_F(ShopkeeperClock, StepsAtItsSpeedDroppingTheExcess) {
    // 12 x 1/64 = 0.1875 a frame: six frames make 1.125. Carrying the excess over would
    // bring some steps a frame early.
    StartAtSpeed(12.0f);
    for (int i = 0; i < 64; ++i) Frame();
    const std::vector<size_t> at = WorkFrames();
    ASSERT_GE(at.size(), 9u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 6u) << "step " << i;
}

TEST_F(ShopkeeperClock, StepsAtMostOncePerFrameHoweverFast) {
    StartAtSpeed(1000.0f);
    stepsThisFrame.clear();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(stepsThisFrame, std::vector<int>(20, 1));
}

TEST_F(ShopkeeperClock, FollowsTheSmoothedFrameTime) {
    StartAtSpeed(8.0f);  // 8 x 1/64: one step every eighth frame
    for (int i = 0; i < 64 && WorkFrames().empty(); ++i) Frame();
    ASSERT_FALSE(WorkFrames().empty());
    const size_t steps = WorkFrames().size();
    // One long frame right after a step: a quarter second would make 2 at speed 8, but the
    // smoothed frame time moves only part of the way toward it.
    Frame(0.25f);
    EXPECT_EQ(WorkFrames().size(), steps);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_GT(WorkFrames().size(), steps);
}

class ShopkeeperDiner : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        withDiner = true;
    }
};

TEST_F(ShopkeeperDiner, PaysByTheTablesOpenAndWorksPerServedCustomer) {
    StoreKeeper(0, 1);
    Start(0.0);
    while (diner->CurrentUpgradeIndex() < 3) diner->UpdateSeats(0);
    ASSERT_EQ(diner->CurrentUpgradeIndex(), 3);
    Shopkeeper& keeper = *surface->FirstShopKeeper.Get();
    EXPECT_EQ(&keeper, floors[0].keeper);

    keeper.OnCustomerServed.Raise();
    EXPECT_TRUE(Same(money->Balance(), Reward(3)));  // not its own level 1
    EXPECT_EQ(TextsAt(0), std::vector<std::string>{"<sprite=0>25.0"});
    EXPECT_EQ(logged.Count(MISSING_DINER), 0);
}

TEST_F(ShopkeeperDiner, LevelUpOpensATableForTheTopFloor) {
    StoreKeeper(0, 0);
    Start(0.0, 10);
    const int tables = diner->CurrentUpgradeIndex();
    int opened = 0;
    diner->OnQueueUpdated.Subscribe([&] { ++opened; });
    for (int i = 0; i < 9; ++i) floors[0].keeper->UpgradeButton();
    EXPECT_EQ(opened, 0);  // upgrades alone open nothing
    floors[0].keeper->UpgradeButton();
    EXPECT_EQ(floors[0].keeper->CurrentLevel(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(diner->CurrentUpgradeIndex(), tables + 1);
}

TEST_F(ShopkeeperDiner, LevelUpWithNothingBuiltOpensNoTable) {
    // The table goes to the top built floor, not to the shopkeeper's own.
    StoreTopFloor(-1);
    Start(0.0, 1);
    StoreKeeper(0, 0);
    floors[0].keeper->Init(0);
    floors[0].keeper->UpgradeButton();
    EXPECT_EQ(floors[0].keeper->CurrentLevel(), 1);
    EXPECT_EQ(diner->CurrentUpgradeIndex(), 0);
}

TEST(CustomerManagerInstance, WarnsOnEveryCallWithoutADinerAndFindsOneAddedLater) {
    Engine engine;
    Log::Capture logged;
    for (int call = 1; call <= 3; ++call) {
        EXPECT_EQ(CustomerManager::Instance(), nullptr);
        EXPECT_EQ(logged.Count("CustomerManager is missing!"), call);
    }
    EXPECT_EQ(logged.Lines().size(), 3u);
    for (const Log::Line& line : logged.Lines()) EXPECT_EQ(line.level, Log::Level::Warning);

    CustomerManager* made = engine.GetScene().CreateObject("Diner")->AddComponent<CustomerManager>();
    EXPECT_EQ(CustomerManager::Instance(), made);
    EXPECT_EQ(logged.Lines().size(), 3u);
}

TEST(CustomerManagerTables, OpensUpToTenTablesAndNoneForANegativeFloor) {
    Engine engine;
    CustomerManager* diner = engine.GetScene().CreateObject("Diner")->AddComponent<CustomerManager>();
    int raised = 0;
    diner->OnQueueUpdated.Subscribe([&] { ++raised; });
    diner->UpdateSeats(-1);
    EXPECT_EQ(diner->CurrentUpgradeIndex(), 0);
    EXPECT_EQ(raised, 0);
    for (int i = 0; i < 12; ++i) diner->UpdateSeats(i % 3);
    EXPECT_EQ(diner->CurrentUpgradeIndex(), 10);
    EXPECT_EQ(raised, 10);
}

}  // namespace
