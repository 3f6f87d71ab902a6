// The diner's tables and seats, the start-up replay of its openings, the spawner and the line.
#include "game/customers/CustomerManager.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/WaitSeconds.h"
#include "game/customers/BurgerCustomer.h"
#include "game/foundations/SceneInstance.h"
#include "game/world/SurfaceLayer.h"
#include "game/world/SurfaceManager.h"

CustomerManager* CustomerManager::Instance() {
    CustomerManager* found = SceneInstance<CustomerManager>::Find();
    if (!found) Log::Warning("CustomerManager is missing!");
    return found;
}

void CustomerManager::Start() {
    SurfaceManager* surface = SurfaceManager::Instance();
    if (!surface) return;
    surface->OnSurfaceBuilt.Subscribe(this, &CustomerManager::UpdateSeats);

    // Live play opens one table when a floor is built (its shopkeeper then at level 0) and one
    // per level-up; the restored floors and levels stand for exactly those openings.
    const std::vector<Ref<SurfaceLayer>>& floors = surface->SortedLayers();
    const int top = std::min(surface->lastSurfaceLayer(), static_cast<int>(floors.size()) - 1);
    for (int floor = 0; floor <= top; ++floor) {
        const SurfaceLayer* layer = floors[static_cast<size_t>(floor)].Get();
        const int level = layer ? layer->GetCurrentLevel() : 0;
        // Stops at the last table, so a wild stored level costs nothing.
        for (int i = 0; i <= level && upgradeIndex < MAX_TABLES; ++i) UpdateSeats(floor);
    }
}

void CustomerManager::Update() {
    Time::SetTimeScale(timeSimulation);
    currentSpawned = currentActiveCustomers;
}

void CustomerManager::UpdateSeats(int lastSurfaceIndex) {
    if (lastSurfaceIndex < 0 || upgradeIndex >= MAX_TABLES) return;

    // With no table entries there is nothing to spread the limit over: nobody comes.
    const int tables = static_cast<int>(seatParentsPerTable.size());
    const int perTable = tables > 0 ? totalMaxCustomers / tables : 0;
    maxActiveCustomers = perTable * (upgradeIndex + 1);

    // An opening past the last entry still counts (the shops pay by it) but brings no seats.
    if (upgradeIndex < tables)
        if (const Transform* table = seatParentsPerTable[static_cast<size_t>(upgradeIndex)].Get())
            for (Transform* seat : table->Children()) {
                jointSeats.emplace_back(seat);
                burgerJointSeats.push_back(ShopSeat{.seatPosition = seat,
                                                    .isOccupied = false,
                                                    .SeatId = static_cast<int>(jointSeats.size()) - 1});
            }

    // The first spawn happens in here and may already take a seat of this table.
    if (lastSurfaceIndex == 0 && !hasInitialized) InitializeCustomers();
    ++upgradeIndex;
    OnQueueUpdated.Raise();
}

void CustomerManager::InitializeCustomers() {
    StartRoutine(SpawnCustomers());
    hasInitialized = true;
}

bool CustomerManager::HasEmptySeats() const {
    return std::any_of(burgerJointSeats.begin(), burgerJointSeats.end(),
                       [](const ShopSeat& seat) { return !seat.isOccupied; });
}

ShopSeat CustomerManager::GetEmptySeat() {
    // Lowest index first: the tables opened first fill first, each in child order.
    for (ShopSeat& seat : burgerJointSeats) {
        if (seat.isOccupied) continue;
        seat.isOccupied = true;
        return seat;
    }
    throw std::runtime_error(NO_EMPTY_SEAT);
}

void CustomerManager::EmptySeat(int id) {
    burgerJointSeats.at(static_cast<size_t>(id)).isOccupied = false;
    --currentActiveCustomers;
    UpdateQueue();
}

const Template* CustomerManager::GetRandomModel() const {
    if (crowdModels.empty()) return nullptr;
    return crowdModels[static_cast<size_t>(Random::Range(0, static_cast<int>(crowdModels.size())))];
}

std::shared_ptr<Material> CustomerManager::GetRandomColor() const {
    if (customerColors.empty()) return nullptr;
    return customerColors[static_cast<size_t>(Random::Range(0, static_cast<int>(customerColors.size())))];
}

void CustomerManager::UpdateQueue() {
    // The game never destroys a waiting customer, but a line entry that has vanished must not
    // take a seat or a place.
    customersInLine.erase(std::remove_if(customersInLine.begin(), customersInLine.end(),
                                         [](const Ref<BurgerCustomer>& c) { return c.IsEmpty(); }),
                          customersInLine.end());
    if (customersInLine.empty() || !HasEmptySeats()) return;

    BurgerCustomer* front = customersInLine.front().Get();
    customersInLine.pop_front();
    front->MoveToSeat(GetEmptySeat());

    int place = 0;
    for (const Ref<BurgerCustomer>& waiting : customersInLine) waiting->UpdateQueuePosition(place++);
}

void CustomerManager::SpawnCustomer() {
    const Template* model = GetRandomModel();
    if (!model)
        throw std::runtime_error("CustomerManager on " + GetGameObject()->name + " has no crowdModels");
    if (!StartPosition)
        throw std::runtime_error("CustomerManager on " + GetGameObject()->name + " has no StartPosition");
    GameObject* copy =
        GetScene().Instantiate(*model, StartPosition->GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    BurgerCustomer* customer = copy->GetComponent<BurgerCustomer>();
    if (!customer) {
        GetScene().Destroy(copy);
        throw std::runtime_error("customer model " + model->name + " carries no BurgerCustomer");
    }

    customersInLine.emplace_back(customer);
    ++currentActiveCustomers;
    // Without colours the model keeps its own.
    customer->Init(static_cast<int>(customersInLine.size()) - 1, GetRandomColor());
    UpdateQueue();
}

Routine CustomerManager::SpawnCustomers() {
    for (;;) {
        // At the limit, look again every frame: a released seat brings the next customer in
        // the following frame, without a further interval.
        if (currentActiveCustomers >= maxActiveCustomers) {
            co_await NextFrame{};
            continue;
        }
        SpawnCustomer();
        const float wait = spawnInterval + Random::Range(-spawnRandomOffset, spawnRandomOffset);
        co_await WaitSeconds{wait};
    }
}
