// The diner form of the real play scene: the tables the saved building stands for, customers
// seated as they come, the line moving up, the first shop paid at the table count, and thirty
// minutes of bot play in which the active limit holds and nobody is left stuck.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "e2e/PlayFixture.h"
#include "engine/ui/TextLabel.h"
#include "game/customers/BurgerCustomer.h"
#include "game/customers/CustomerManager.h"
#include "game/foundations/SaveSystem.h"
#include "game/loot/LootableData.h"
#include "game/workers/Farmable.h"

namespace {

double Value(BigAmount a) { return a.Coefficient() * std::pow(1000.0, a.Magnitude()); }

class DinerTest : public PlayFixture {
protected:
    DinerTest() : DinerTest(Design::Defaults()) {}
    explicit DinerTest(const Design& data) : PlayFixture(data) { form = PlayScene::Form::Diner; }

    // The building as a save holds it: floors 0..top built, shopkeeper f at levels[f].
    static void SaveBuilding(const std::vector<int>& levels) {
        Preferences::SetInt(SurfaceManager::LAST_SURFACE_LAYER_KEY, static_cast<int>(levels.size()) - 1);
        for (size_t f = 0; f < levels.size(); ++f) {
            Preferences::SetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_" + std::to_string(f), 1);
            Preferences::SetInt("CURRENT_SHOPKEEPER_LEVEL_" + std::to_string(f), levels[f]);
        }
    }

    // Counts the diner's table openings from before its start, through a play scene builder
    // that subscribes as soon as the scene exists.
    void CountOpenings(int& count) {
        SceneManager::Register(GameScenes::PLAY_INDEX, "Play", [this, &count] {
            auto scene = GameScenes::BuildPlay(design, form);
            CustomerManager* diner = scene->FindFirst<CustomerManager>(true);
            if (diner) diner->OnQueueUpdated.Subscribe([&count] { ++count; });
            return scene;
        });
    }

    static CustomerManager& Diner() {
        CustomerManager* d = CustomerManager::Instance();
        if (!d) throw std::runtime_error("the play scene has no diner");
        return *d;
    }
    std::vector<BurgerCustomer*> Customers() { return Scene().FindAll<BurgerCustomer>(); }
    std::string TaskText() { return Named("Task").GetComponent<TextLabel>()->text; }
};

struct ReplayCase {
    const char* name;
    std::vector<int> levels;  // by floor; the size is the number of floors built
    int tables;
};

class DinerReplayTest : public DinerTest, public testing::WithParamInterface<ReplayCase> {};

TEST_P(DinerReplayTest, TheSavedBuildingOpensItsTablesAtStart) {
    const ReplayCase& c = GetParam();
    SaveBuilding(c.levels);
    int openings = 0;
    CountOpenings(openings);
    LoadPlay();

    EXPECT_EQ(Diner().CurrentUpgradeIndex(), c.tables);
    EXPECT_EQ(openings, c.tables);
    EXPECT_EQ(Diner().JointSeats().size(), Diner().BurgerJointSeats().size());
    EXPECT_EQ(Diner().MaxActiveCustomers(), design.diner.totalMaxCustomers / 10 * c.tables);
    EXPECT_EQ(TaskText(), "Unlocked : " + std::to_string(c.tables) + "/10");
    // The tables' furniture shows on the floors that are built.
    for (int t = 0; t < CustomerManager::MAX_TABLES; ++t)
        EXPECT_EQ(Named(("Table " + std::to_string(t)).c_str()).ActiveInHierarchy(), t < c.tables)
            << "table " << t;
}

INSTANTIATE_TEST_SUITE_P(Saves, DinerReplayTest,
                         testing::Values(ReplayCase{"NewGame", {0}, 1},
                                         ReplayCase{"TwoFloorsAtLevelsTwoAndOne", {2, 1}, 5},
                                         // 18 openings asked for, ten made.
                                         ReplayCase{"ThreeFloorsAtLevelFive", {5, 5, 5}, 10}),
                         [](const testing::TestParamInfo<ReplayCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DinerTest, ACustomerSpawnedWhileASeatIsFreeIsSeatedAtOnce) {
    SaveBuilding({2, 1});
    LoadPlay();
    std::map<BurgerCustomer*, bool> seen;
    for (BurgerCustomer* c : Customers()) seen[c] = true;
    int checked = 0;
    for (int frame = 0; frame < 60 * 60 && checked < 8; ++frame) {
        const bool seatFree = Diner().HasEmptySeats() && Diner().CustomersInLine().empty();
        Step();
        for (BurgerCustomer* c : Customers()) {
            if (seen[c]) continue;
            seen[c] = true;
            if (!seatFree) continue;
            ++checked;
            EXPECT_EQ(c->state(), BurgerCustomerState::MovingToSeat) << "spawned at frame " << frame;
            EXPECT_GE(c->mySeat().SeatId, 0);
        }
    }
    EXPECT_GE(checked, 8);
}

// Customers that eat long and come often: the line fills.
const Design& Crowded() {
    static const Design d = [] {
        Design x = Design::Defaults();
        x.diner.waitTime = 25.0f;
        x.diner.randomWaitTimeOffset = 5.0f;
        x.diner.spawnInterval = 0.5f;
        x.diner.spawnRandomOffset = 0.2f;
        return x;
    }();
    return d;
}

class DinerLineTest : public DinerTest {
protected:
    DinerLineTest() : DinerTest(Crowded()) {}
};

TEST_F(DinerLineTest, WhenASeatIsReleasedTheFrontIsSeatedAndTheRestMoveUp) {
    SaveBuilding({2, 1});
    LoadPlay();
    ASSERT_TRUE(StepUntil([&] { return Diner().CustomersInLine().size() >= 3; }, 60.0f)) << "no line formed";
    int moves = 0;
    for (int frame = 0; frame < 60 * 120 && moves < 4; ++frame) {
        std::vector<BurgerCustomer*> line;
        for (const Ref<BurgerCustomer>& c : Diner().CustomersInLine()) line.push_back(c.Get());
        std::vector<BurgerCustomer*> eating;
        for (BurgerCustomer* c : Customers())
            if (c->state() == BurgerCustomerState::Eating) eating.push_back(c);
        Step();
        std::vector<BurgerCustomer*> left;
        for (BurgerCustomer* c : eating)
            if (c->state() == BurgerCustomerState::MovingToDeath) left.push_back(c);
        if (left.size() != 1 || line.size() < 2) continue;
        ++moves;
        SCOPED_TRACE("move " + std::to_string(moves));
        EXPECT_EQ(line[0]->state(), BurgerCustomerState::MovingToSeat);
        EXPECT_EQ(line[0]->mySeat().SeatId, left[0]->mySeat().SeatId)
            << "the released seat goes to the front";
        ASSERT_FALSE(Diner().CustomersInLine().empty());
        EXPECT_EQ(Diner().CustomersInLine().front().Get(), line[1]);
        for (size_t k = 1; k < line.size(); ++k)
            EXPECT_EQ(line[k]->myPositionInQueue(), static_cast<int>(k) - 1);
    }
    EXPECT_EQ(moves, 4);
}

TEST_F(DinerTest, EveryServedCustomerWorksTheFirstShopWhichPaysAtTheTableCount) {
    SaveBuilding({2, 1});
    LoadPlay();
    ASSERT_EQ(Diner().CurrentUpgradeIndex(), 5);
    long long served = 0;
    Keeper(0).OnCustomerServed.Subscribe([&] { ++served; });
    // The last change of the balance before a pay-out is the pay-out itself: the shopkeeper
    // subscribed to its register before this test did.
    double balance = Value(Money().Balance());
    double lastChange = 0.0;
    Money().OnPlayerBalanceChanged.Subscribe([&] {
        const double now = Value(Money().Balance());
        lastChange = now - balance;
        balance = now;
    });
    std::vector<double> payouts;
    for (const Ref<Farmable>& till : Keeper(0).farmables)
        till->OnProgressCompleted.Subscribe([&] { payouts.push_back(lastChange); });
    StepSeconds(90.0f);

    ASSERT_GE(served, 6);
    EXPECT_EQ(Stats().CustomersServed(), served);
    // Every third customer served completes the register; the run may end between two.
    EXPECT_NEAR(static_cast<double>(payouts.size()),
                static_cast<double>(served / design.surface.registerHitsToLoot), 1.0);
    const double atTables = Value(Keeper(0).lootableData->GetReward(5));
    const double atLevel = Value(Keeper(0).lootableData->GetReward(2));
    ASSERT_NE(atTables, atLevel);
    for (double p : payouts) EXPECT_NEAR(p, atTables, atTables * 1e-6);
    // The upper floors take no customers of their own.
    for (const Ref<Farmable>& till : Keeper(1).farmables) EXPECT_EQ(till->CurrentHits(), 0);
}

Design::Curve Exponential(double atZero, double atB, int levelB) {
    Design::Curve c(atZero, atB, Design::Curve::GraphType::Exponential);
    c.levelB = levelB;
    return c;
}

// A design whose diner prices the building and pays the ground floor on its own terms.
const Design& OwnPrices() {
    static const Design d = [] {
        Design x = Design::Defaults();
        x.diner.buildCost = Exponential(1000.0, 1.0e6, 2);
        x.diner.upgradeCost = Exponential(77.0, 7.7e5, 10);
        x.diner.upgradeCostByFloor.clear();  // the one curve for every floor
        x.diner.reward = Exponential(3.0, 3.0e3, 10);
        return x;
    }();
    return d;
}

class DinerEconomyTest : public DinerTest, public testing::WithParamInterface<PlayScene::Form> {
protected:
    DinerEconomyTest() : DinerTest(OwnPrices()) { form = GetParam(); }
};

TEST_P(DinerEconomyTest, OnlyTheDinerTakesItsOwnPricesAndPay) {
    LoadPlay();
    const bool diner = form == PlayScene::Form::Diner;
    const Design& d = OwnPrices();
    EXPECT_EQ(Value(Surface().GetCurrentBuildCost()),
              Value((diner ? *d.diner.buildCost : d.surface.buildCost).GetBigAmountValueAtLevel(1)));
    EXPECT_EQ(Value(Surface().GetCurrentUpgradeCost()),
              Value((diner ? *d.diner.upgradeCost : d.surface.upgradeCost).GetBigAmountValueAtLevel(0)));
    const Design::Curve& ground = diner ? *d.diner.reward : d.surface.floors[0].shopkeeper.reward;
    EXPECT_EQ(Value(Keeper(0).lootableData->GetReward(4)), Value(ground.GetBigAmountValueAtLevel(4)));
    // The floors above pay by their own curves in both forms.
    EXPECT_EQ(Value(Keeper(1).lootableData->GetReward(4)),
              Value(d.surface.floors[1].shopkeeper.reward.GetBigAmountValueAtLevel(4)));
}

INSTANTIATE_TEST_SUITE_P(Forms, DinerEconomyTest,
                         testing::Values(PlayScene::Form::Diner, PlayScene::Form::StreetCrowd),
                         [](const testing::TestParamInfo<PlayScene::Form>& info) {
                             return info.param == PlayScene::Form::Diner ? "Diner" : "Street";
                         });

// The built-in diner prices each floor's upgrades by that floor's own curve; the street keeps
// the one curve of the surface.
class DinerFloorPriceTest : public DinerTest, public testing::WithParamInterface<PlayScene::Form> {
protected:
    DinerFloorPriceTest() { form = GetParam(); }
};

TEST_P(DinerFloorPriceTest, TheTopFloorsUpgradesFollowItsOwnCurveInTheDinerOnly) {
    SaveBuilding({5, 2});
    LoadPlay();
    const Design& d = Design::Defaults();
    ASSERT_EQ(d.diner.upgradeCostByFloor.size(), 3u);
    const bool diner = form == PlayScene::Form::Diner;
    const Design::Curve& curve = diner ? d.diner.upgradeCostByFloor[1] : d.surface.upgradeCost;
    EXPECT_EQ(Value(Surface().GetCurrentUpgradeCost()), Value(curve.GetBigAmountValueAtLevel(2)));
}

INSTANTIATE_TEST_SUITE_P(Forms, DinerFloorPriceTest,
                         testing::Values(PlayScene::Form::Diner, PlayScene::Form::StreetCrowd),
                         [](const testing::TestParamInfo<PlayScene::Form>& info) {
                             return info.param == PlayScene::Form::Diner ? "Diner" : "Street";
                         });

TEST_F(DinerTest, HalfAnHourOfBotPlayKeepsTheLimitAndLeavesNobodyStuck) {
    UseBot();
    LoadPlay();
    struct Visit {
        double since = 0.0;
        Ref<BurgerCustomer> customer;
    };
    std::map<BurgerCustomer*, Visit> visits;  // by object, while it lives
    long long spawned = 0, vanished = 0, served = 0;
    double longestVisit = 0.0;
    Keeper(0).OnCustomerServed.Subscribe([&] { ++served; });
    const int frames = static_cast<int>(1800.0f / DT);
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        ASSERT_LE(Diner().CurrentActiveCustomers(), Diner().MaxActiveCustomers()) << "frame " << frame;
        // A visit lasts many seconds: looking twice a second misses none.
        if (frame % 30 != 0) continue;
        const double now = Stats().Elapsed();
        for (BurgerCustomer* c : Customers())
            if (visits.emplace(c, Visit{now, Ref<BurgerCustomer>(c)}).second) ++spawned;
        for (auto it = visits.begin(); it != visits.end();) {
            if (!it->second.customer.Get()) {
                ++vanished;
                it = visits.erase(it);
                continue;
            }
            longestVisit = std::max(longestVisit, now - it->second.since);
            ++it;
        }
    }
    // Everybody who vanished was served first; everybody else is on a visit.
    EXPECT_GE(served, vanished);
    EXPECT_EQ(spawned, vanished + static_cast<long long>(visits.size()));
    // A visit is a walk in, a wait in the line, a meal and a walk out: minutes, never the run.
    EXPECT_LT(longestVisit, 240.0);
    // The bot opened tables by building and upgrading, and the diner served.
    EXPECT_GE(Diner().CurrentUpgradeIndex(), 2);
    EXPECT_GT(Stats().CustomersServed(), 100);
    EXPECT_GE(Stats().FirstServedSeconds(), 0.0);
    EXPECT_LT(Stats().FirstServedSeconds(), 60.0);
}

}  // namespace
