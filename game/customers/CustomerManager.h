// The diner's seating manager: spawns customers (BurgerCustomer) at a start point, keeps those
// without a seat in a first-in-first-out line, hands out free seats lowest first, and opens one
// more table per floor build and per shopkeeper level-up, up to MAX_TABLES. Every open table
// raises the number of customers that may be active at once. Nothing of the diner is saved: at
// start it replays the openings that the restored floors and shopkeeper levels stand for, so it
// must start after SurfaceManager (give it a higher execution order).
//
// A scene without a diner has none, and asking Instance() is how the shops and the task text
// find out: the accessor then logs "CustomerManager is missing!" and yields nullptr, searching
// again on every call.
//
// Expects in the scene when it starts: SurfaceManager (without one nothing is replayed and no
// build opens a table). A table is an entry of seatParentsPerTable whose children, in order,
// are its seats; each model of crowdModels carries a BurgerCustomer.
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/customers/ShopSeat.h"

class BurgerCustomer;
class Material;
class Transform;
struct Template;

class CustomerManager : public Component {
public:
    static constexpr int MAX_TABLES = 10;
    // The message of GetEmptySeat() when every seat is taken.
    static constexpr const char* NO_EMPTY_SEAT = "No Empty Shit Found";

    // The scene's diner, or nullptr after a warning line when there is none.
    [[nodiscard]] static CustomerManager* Instance();

    // Written to the engine's global time scale every frame: 1 is normal speed.
    float timeSimulation = 1.0f;
    // Customer models, one picked at random per spawn; each carries a BurgerCustomer.
    std::vector<const Template*> crowdModels;
    // One entry per table, in opening order; the children of an entry are that table's seats.
    std::vector<Ref<Transform>> seatParentsPerTable;
    // Where served customers walk to before they vanish.
    Ref<Transform> DespawnPosition;
    // Where customers appear.
    Ref<Transform> StartPosition;
    // The front place of the line; place k is k units further along the world's x axis.
    Ref<Transform> WaitPosition;
    // Seconds between two spawns, each wait varied by up to +/- spawnRandomOffset.
    float spawnInterval = 0.0f;
    float spawnRandomOffset = 0.0f;
    // A customer's eating time in seconds, each varied by up to +/- randomWaitTimeOffset.
    float waitTime = 0.0f;
    float randomWaitTimeOffset = 0.0f;
    // The active-customer limit with every table open; each open table allows
    // totalMaxCustomers / seatParentsPerTable.size() (truncated) of it.
    int totalMaxCustomers = 0;
    // Customer colours, one picked at random per spawn.
    std::vector<std::shared_ptr<Material>> customerColors;

    // Raised after every table opening; CurrentUpgradeIndex() already counts the new table.
    Event<> OnQueueUpdated;

    // Tables opened so far, 0 to MAX_TABLES: the level at which the diner's shop pays.
    [[nodiscard]] int CurrentUpgradeIndex() const { return upgradeIndex; }
    // Customers spawned and not yet released from their seat (a customer walking out after
    // eating no longer counts).
    [[nodiscard]] int CurrentActiveCustomers() const { return currentActiveCustomers; }
    void SetCurrentActiveCustomers(int value) { currentActiveCustomers = value; }
    // The active-customer limit, recomputed at every table opening.
    [[nodiscard]] int MaxActiveCustomers() const { return maxActiveCustomers; }
    // CurrentActiveCustomers() as of this frame's Update, for the designer's eyes.
    [[nodiscard]] int CurrentSpawned() const { return currentSpawned; }
    // True once the spawning routine has been started.
    [[nodiscard]] bool HasInitialized() const { return hasInitialized; }
    // The seat transforms in the order their tables opened, and their records, index for index
    // (record i has SeatId i). Seats are only ever appended.
    [[nodiscard]] const std::vector<Ref<Transform>>& JointSeats() const { return jointSeats; }
    [[nodiscard]] const std::vector<ShopSeat>& BurgerJointSeats() const { return burgerJointSeats; }
    // The customers waiting for a seat, front first.
    [[nodiscard]] const std::deque<Ref<BurgerCustomer>>& CustomersInLine() const { return customersInLine; }

    // Once the scene starts, after SurfaceManager's start: listens for builds, then replays
    // the openings of the restored progress (floor by floor, one per built floor and one per
    // level of its shopkeeper).
    void Start() override;
    // Every frame: the global time scale := timeSimulation.
    void Update() override;

    // Opens the next table for a build of floor lastSurfaceIndex, or for a level-up while that
    // is the top floor: adds its seats, raises the limit, and starts spawning at the first
    // opening for floor 0 (that first spawn may already take a seat of this table). Does
    // nothing for a negative floor or with MAX_TABLES open; an opening past the last entry of
    // seatParentsPerTable counts but adds no seats.
    void UpdateSeats(int lastSurfaceIndex);
    // Starts a spawning routine; nothing checks for one already running.
    void InitializeCustomers();

    [[nodiscard]] bool HasEmptySeats() const;
    // The free seat of lowest index, now marked occupied. Throws std::runtime_error
    // "No Empty Shit Found" when every seat is taken.
    ShopSeat GetEmptySeat();
    // A customer leaves seat id: the seat is free, the customer no longer counts, and the
    // front of the line may take the seat at once.
    void EmptySeat(int id);

    [[nodiscard]] Transform* GetStartPosition() const { return StartPosition.Get(); }
    [[nodiscard]] Transform* GetWaitPosition() const { return WaitPosition.Get(); }
    [[nodiscard]] Transform* GetDespawnPosition() const { return DespawnPosition.Get(); }
    [[nodiscard]] float GetWaitTime() const { return waitTime; }
    [[nodiscard]] float GetRandomOffset() const { return randomWaitTimeOffset; }
    // A random entry of crowdModels; null when there are none.
    [[nodiscard]] const Template* GetRandomModel() const;

private:
    // Seats the front of the line when a seat is free (one customer per call) and renumbers
    // the rest.
    void UpdateQueue();
    Routine SpawnCustomers();
    void SpawnCustomer();
    [[nodiscard]] std::shared_ptr<Material> GetRandomColor() const;

    std::vector<Ref<Transform>> jointSeats;
    std::vector<ShopSeat> burgerJointSeats;
    std::deque<Ref<BurgerCustomer>> customersInLine;
    int maxActiveCustomers = 0;
    int currentActiveCustomers = 0;
    int currentSpawned = 0;
    int upgradeIndex = 0;
    bool hasInitialized = false;
};
