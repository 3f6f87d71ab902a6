// The diner's seating: the start-up replay of table openings, live openings and the ten-table
// cap, the active-customer limit, seating in the spawn step, lowest seat first, the line's order
// and renumbering, spawning after a release at the limit, the missing-diner accessor and the
// global time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/customers/DinerRig.h"

namespace {

using State = BurgerCustomerState;

class CustomerManagerTest : public DinerRig {
protected:
    // Counts OnQueueUpdated from now on, noting the table count each listener saw.
    void Listen() {
        diner->OnQueueUpdated.Subscribe([this] { seen.push_back(diner->CurrentUpgradeIndex()); });
    }
    // The seat transforms of the first n tables, in child order.
    [[nodiscard]] std::vector<Transform*> SeatsOfTables(int n) const {
        std::vector<Transform*> out;
        for (int i = 0; i < n * SEATS_PER_TABLE; ++i) out.push_back(Seat(i));
        return out;
    }
    [[nodiscard]] std::vector<Transform*> JointSeats() const {
        std::vector<Transform*> out;
        for (const Ref<Transform>& t : diner->JointSeats()) out.push_back(t.Get());
        return out;
    }
    [[nodiscard]] static std::vector<int> Places(const std::vector<BurgerCustomer*>& line) {
        std::vector<int> out;
        for (const BurgerCustomer* c : line) out.push_back(c->myPositionInQueue());
        return out;
    }
    [[nodiscard]] static std::vector<int> OneTo(int n) {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i) out.push_back(i);
        return out;
    }
    // Customers arriving every second, nobody ever done eating: one table of two seats and a
    // limit of ten, so a line forms.
    void StartWithALine(int guests) {
        totalMaxCustomers = 100;
        spawnInterval = 1.0f;
        Start();
        ASSERT_GT(StepUntil([&] { return static_cast<int>(Guests().size()) == guests; }), 0);
    }

    std::vector<int> seen;
};

struct ReplayCase {
    int topFloor;  // NONE: no key stored, a new game
    std::vector<int> levels;
    int tables;
};
constexpr int NONE = -100;

class CustomerManagerReplay : public CustomerManagerTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(CustomerManagerReplay, OpensOneTablePerBuiltFloorAndPerShopkeeperLevel) {
    const ReplayCase& c = GetParam();
    if (c.topFloor != NONE) StoreTopFloor(c.topFloor);
    for (size_t f = 0; f < c.levels.size(); ++f) StoreKeeper(static_cast<int>(f), c.levels[f]);
    Build();
    Listen();
    Step();

    EXPECT_EQ(diner->CurrentUpgradeIndex(), c.tables);
    EXPECT_EQ(seen, OneTo(c.tables));  // each listener already sees its table counted
    EXPECT_EQ(JointSeats(), SeatsOfTables(c.tables));
    const std::vector<ShopSeat>& seats = diner->BurgerJointSeats();
    for (size_t i = 0; i < seats.size(); ++i) {
        EXPECT_EQ(seats[i].SeatId, static_cast<int>(i));
        EXPECT_EQ(seats[i].seatPosition.Get(), diner->JointSeats()[i].Get());
    }
    EXPECT_EQ(diner->MaxActiveCustomers(), 2 * c.tables);
    // The opening for floor 0 starts the spawner, whose first customer comes at once.
    EXPECT_EQ(diner->HasInitialized(), c.tables > 0);
    EXPECT_EQ(Guests().size(), c.tables > 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Progress, CustomerManagerReplay,
                         ::testing::Values(ReplayCase{NONE, {}, 1}, ReplayCase{0, {0}, 1},
                                           ReplayCase{1, {2, 1}, 5}, ReplayCase{2, {0, 0, 0}, 3},
                                           ReplayCase{2, {5, 5, 5}, 10}, ReplayCase{-1, {}, 0}));

TEST_F(CustomerManagerTest, ABuildAndALevelUpDuringPlayEachOpenOneTable) {
    StoreTopFloor(-1);
    Start();
    Step(5 * 60);
    ASSERT_EQ(diner->CurrentUpgradeIndex(), 0);
    EXPECT_TRUE(Guests().empty());
    Listen();

    // The first build opens the first table, and the first customer comes within the call.
    surface->BuildHigher();
    EXPECT_EQ(seen, std::vector<int>{1});
    ASSERT_EQ(Guests().size(), 1u);
    EXPECT_EQ(Guest(0)->mySeat().SeatId, 0);

    for (int i = 0; i < XP_PER_LEVEL - 1; ++i) surface->UpgradeLastShopkeeper();
    EXPECT_EQ(seen.size(), 1u);
    surface->UpgradeLastShopkeeper();  // the level-up
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    surface->BuildHigher();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(JointSeats(), SeatsOfTables(3));
    EXPECT_EQ(diner->MaxActiveCustomers(), 6);
    EXPECT_EQ(Guests().size(), 1u);  // later openings do not spawn by themselves
}

TEST_F(CustomerManagerTest, IgnoresOpeningsPastTheTenthTableAndForNoFloor) {
    StoreTopFloor(2);
    for (int f = 0; f < FLOORS; ++f) StoreKeeper(f, 5);
    Start();
    ASSERT_EQ(diner->CurrentUpgradeIndex(), CustomerManager::MAX_TABLES);
    Listen();
    diner->UpdateSeats(2);
    diner->UpdateSeats(0);
    EXPECT_EQ(diner->CurrentUpgradeIndex(), CustomerManager::MAX_TABLES);
    EXPECT_EQ(diner->JointSeats().size(), static_cast<size_t>(TABLES * SEATS_PER_TABLE));
    EXPECT_TRUE(seen.empty());
}

TEST_F(CustomerManagerTest, ANegativeFloorOpensNothing) {
    StoreTopFloor(-1);
    Start();
    Listen();
    diner->UpdateSeats(-1);
    EXPECT_EQ(diner->CurrentUpgradeIndex(), 0);
    EXPECT_TRUE(diner->JointSeats().empty());
    EXPECT_FALSE(diner->HasInitialized());
    EXPECT_TRUE(seen.empty());
}

struct LimitCase {
    int total;
    int entries;
    int open;
    int limit;
};

class CustomerManagerLimit : public CustomerManagerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CustomerManagerLimit, SpreadsTheTotalOverTheTableEntriesAndSpawnsUpToIt) {
    const LimitCase& c = GetParam();
    totalMaxCustomers = c.total;
    tableEntries = c.entries;
    spawnInterval = 1.0f;
    // One table per built floor and one per shopkeeper level; the ground floor's shopkeeper
    // stops at level 5, so more tables take the next floor.
    if (c.open <= 6) {
        StoreKeeper(0, c.open - 1);
    } else {
        StoreTopFloor(1);
        StoreKeeper(0, 5);
        StoreKeeper(1, c.open - 7);
    }
    Start();
    ASSERT_EQ(diner->CurrentUpgradeIndex(), c.open);
    EXPECT_EQ(diner->MaxActiveCustomers(), c.limit);

    Step((c.limit + 3) * 60);  // one spawn a second until the limit
    EXPECT_EQ(diner->CurrentActiveCustomers(), c.limit);
    EXPECT_EQ(Guests().size(), static_cast<size_t>(c.limit));
    EXPECT_EQ(diner->CurrentSpawned(), c.limit);
}

INSTANTIATE_TEST_SUITE_P(Tables, CustomerManagerLimit,
                         ::testing::Values(LimitCase{25, 10, 1, 2}, LimitCase{25, 10, 10, 20},
                                           LimitCase{20, 10, 3, 6}, LimitCase{7, 3, 2, 4},
                                           LimitCase{9, 10, 10, 0}));

TEST_F(CustomerManagerTest, OpeningsPastTheLastTableEntryCountButBringNoSeats) {
    totalMaxCustomers = 6;
    tableEntries = 3;
    StoreKeeper(0, 4);
    Build();
    Listen();
    Step();
    EXPECT_EQ(seen, OneTo(5));
    EXPECT_EQ(JointSeats(), SeatsOfTables(3));
    EXPECT_EQ(diner->MaxActiveCustomers(), 10);
}

TEST_F(CustomerManagerTest, WithoutTableEntriesNobodyComesAndOpeningsStillCount) {
    tableEntries = 0;
    StoreKeeper(0, 1);
    Start();
    Step(5 * 60);
    EXPECT_EQ(diner->CurrentUpgradeIndex(), 2);
    EXPECT_EQ(diner->MaxActiveCustomers(), 0);
    EXPECT_TRUE(diner->JointSeats().empty());
    EXPECT_TRUE(Guests().empty());
}

TEST_F(CustomerManagerTest, ACustomerSpawnedWhileASeatIsFreeIsSeatedInItsSpawnStep) {
    Build();
    int inLineAtSpawn = -1;
    // The first spawn happens inside the start-up replay.
    diner->OnQueueUpdated.Subscribe([&] {
        if (inLineAtSpawn < 0) inLineAtSpawn = static_cast<int>(diner->CustomersInLine().size());
    });
    Step();
    EXPECT_EQ(inLineAtSpawn, 0);
    ASSERT_EQ(Guests().size(), 1u);
    const BurgerCustomer* first = Guest(0);
    EXPECT_TRUE(diner->CustomersInLine().empty());
    EXPECT_EQ(first->state(), State::MovingToSeat);
    EXPECT_EQ(first->mySeat().SeatId, 0);
    EXPECT_EQ(first->mySeat().seatPosition.Get(), Seat(0));
    EXPECT_EQ(first->TargetPosition(), Seat(0)->GetPosition());
    EXPECT_EQ(Occupied(), (std::vector<bool>{true, false}));
    EXPECT_EQ(diner->CurrentActiveCustomers(), 1);
}

TEST_F(CustomerManagerTest, HandsOutTheLowestFreeSeatAndFailsWhenNoneIsLeft) {
    totalMaxCustomers = 0;  // nobody comes: the test takes the seats itself
    StoreKeeper(0, 1);
    Start();
    ASSERT_EQ(diner->BurgerJointSeats().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const ShopSeat seat = diner->GetEmptySeat();
        EXPECT_EQ(seat.SeatId, i);
        EXPECT_EQ(seat.seatPosition.Get(), Seat(i));
        EXPECT_TRUE(seat.isOccupied);
    }
    EXPECT_FALSE(diner->HasEmptySeats());
    diner->SetCurrentActiveCustomers(4);
    diner->EmptySeat(3);
    diner->EmptySeat(0);
    EXPECT_EQ(diner->CurrentActiveCustomers(), 2);
    EXPECT_EQ(Occupied(), (std::vector<bool>{false, true, true, false}));

    EXPECT_EQ(diner->GetEmptySeat().SeatId, 0);
    EXPECT_EQ(diner->GetEmptySeat().SeatId, 3);
    EXPECT_FALSE(diner->HasEmptySeats());
    try {
        (void)diner->GetEmptySeat();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "No Empty Shit Found");
    }
}

TEST_F(CustomerManagerTest, WithoutSeatsAskingForOneFails) {
    StoreTopFloor(-1);
    Start();
    EXPECT_FALSE(diner->HasEmptySeats());
    EXPECT_THROW((void)diner->GetEmptySeat(), std::runtime_error);
}

TEST_F(CustomerManagerTest, TheLineIsFirstInFirstOutAndMovesUpWhenASeatFrees) {
    StartWithALine(5);
    const std::vector<BurgerCustomer*> guests = Guests();
    EXPECT_EQ(guests[0]->mySeat().SeatId, 0);
    EXPECT_EQ(guests[1]->mySeat().SeatId, 1);
    EXPECT_EQ(Waiting(), (std::vector<BurgerCustomer*>{guests[2], guests[3], guests[4]}));
    EXPECT_EQ(Places(Waiting()), (std::vector<int>{0, 1, 2}));
    for (const BurgerCustomer* c : Waiting()) EXPECT_EQ(c->state(), State::InQueue);

    // The second customer leaves its seat: the front of the line takes it at once.
    diner->EmptySeat(1);
    EXPECT_EQ(guests[2]->state(), State::MovingToSeat);
    EXPECT_EQ(guests[2]->mySeat().SeatId, 1);
    EXPECT_EQ(guests[2]->TargetPosition(), Seat(1)->GetPosition());
    EXPECT_EQ(Waiting(), (std::vector<BurgerCustomer*>{guests[3], guests[4]}));
    EXPECT_EQ(Places(Waiting()), (std::vector<int>{0, 1}));
    for (int k = 0; k < 2; ++k) {
        // Aimed at the new place, off the line by at most four units.
        const glm::vec3 target = Waiting()[static_cast<size_t>(k)]->TargetPosition();
        EXPECT_EQ(target.x, LinePlace(k).x);
        EXPECT_LE(std::abs(target.z - WAIT.z), BurgerCustomer::LINE_SPREAD);
        EXPECT_EQ(AgentOf(Waiting()[static_cast<size_t>(k)]).GetDestination(), target);
    }
    EXPECT_EQ(diner->CurrentActiveCustomers(), 4);
    EXPECT_EQ(Occupied(), (std::vector<bool>{true, true}));
}

TEST_F(CustomerManagerTest, ANewTableSeatsNobodyUntilTheNextSpawn) {
    StartWithALine(4);
    const std::vector<BurgerCustomer*> guests = Guests();
    ASSERT_EQ(Waiting(), (std::vector<BurgerCustomer*>{guests[2], guests[3]}));

    surface->BuildHigher();
    EXPECT_EQ(Occupied(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Waiting(), (std::vector<BurgerCustomer*>{guests[2], guests[3]}));

    // The next spawn seats the front of the line, not the newcomer.
    ASSERT_GT(StepUntil([&] { return Guests().size() == 5u; }), 0);
    EXPECT_EQ(guests[2]->mySeat().SeatId, 2);
    EXPECT_EQ(Waiting(), (std::vector<BurgerCustomer*>{guests[3], Guest(4)}));
    EXPECT_EQ(Places(Waiting()), (std::vector<int>{0, 1}));
    EXPECT_EQ(Occupied(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(CustomerManagerTest, AtTheLimitTheNextCustomerComesInTheFrameAfterARelease) {
    spawnInterval = 1.0f;
    Start();  // limit 2
    ASSERT_GT(StepUntil([&] { return Guests().size() == 2u; }), 0);
    Step(3 * 60);
    ASSERT_EQ(Guests().size(), 2u);

    diner->EmptySeat(0);
    EXPECT_EQ(diner->CurrentActiveCustomers(), 1);
    Step();
    ASSERT_EQ(Guests().size(), 3u);
    EXPECT_EQ(diner->CurrentActiveCustomers(), 2);
    EXPECT_EQ(Guest(2)->mySeat().SeatId, 0);

    // Back at the limit: nobody else, however long.
    Step(3 * 60);
    EXPECT_EQ(Guests().size(), 3u);
}

TEST(CustomerManagerInstance, WarnsOnEveryCallWhileThereIsNoDiner) {
    SceneInstance<CustomerManager>::Reset();
    Engine engine;
    Log::Capture logged;
    for (int call = 1; call <= 3; ++call) {
        EXPECT_EQ(CustomerManager::Instance(), nullptr);
        EXPECT_EQ(logged.Count("CustomerManager is missing!"), call);
    }
    for (const Log::Line& line : logged.Lines()) EXPECT_EQ(line.level, Log::Level::Warning);

    GameObject* o = engine.GetScene().CreateObject("Diner");
    CustomerManager* made = o->AddComponent<CustomerManager>();
    EXPECT_EQ(CustomerManager::Instance(), made);
    EXPECT_EQ(logged.Lines().size(), 3u);

    // Gone again: the cached one is not handed out, and the warning comes back.
    engine.GetScene().Destroy(o);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(CustomerManager::Instance(), nullptr);
    EXPECT_EQ(logged.Count("CustomerManager is missing!"), 4);
    SceneInstance<CustomerManager>::Reset();
}

class CustomerManagerTimeScale : public CustomerManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(CustomerManagerTimeScale, WritesTimeSimulationToTheGlobalTimeScaleEveryFrame) {
    Build();
    diner->timeSimulation = GetParam();
    Time::SetTimeScale(3.0f);
    Step();
    EXPECT_EQ(Time::TimeScale(), GetParam());
    Time::SetTimeScale(3.0f);  // somebody else's write lasts one frame at most
    Step();
    EXPECT_EQ(Time::TimeScale(), GetParam());
    diner->timeSimulation = 0.25f;
    Step();
    EXPECT_EQ(Time::TimeScale(), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CustomerManagerTimeScale, ::testing::Values(1.0f, 2.5f, 0.5f));

}  // namespace
