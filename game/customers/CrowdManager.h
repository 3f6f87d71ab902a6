// The street crowd: passers-by appear at a start point, one per interval, until the street holds
// maxActiveCustomers + 1 of them; each walks to the cashier, buys and leaves on its own
// (CustomerLogic). The crowd is scenery: it pays nothing and saves nothing.
// Expects in the scene when it starts: the three street points and, for spawning at once, a
// SurfaceManager with a built floor; without one, spawning waits for InitializeCustomers().
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class Material;
class Transform;
struct Template;

class CrowdManager : public Component {
public:
    // The scene's crowd; throws "CrowdManager is missing!" when there is none.
    [[nodiscard]] static CrowdManager& Instance();

    // Passer-by models, one picked at random per spawn; each carries a CustomerLogic.
    std::vector<const Template*> crowdModels;
    // The cashier point.
    Ref<Transform> BuyPosition;
    // Where passers-by walk to after buying, and vanish.
    Ref<Transform> DespawnPosition;
    // Where passers-by appear.
    Ref<Transform> StartPosition;
    // Seconds between two spawns, each wait varied by up to +/- spawnRandomOffset.
    float spawnInterval = 0.0f;
    float spawnRandomOffset = 0.0f;
    // Seconds a purchase takes, each varied by up to +/- randomWaitTimeOffset.
    float waitTime = 0.0f;
    float randomWaitTimeOffset = 0.0f;
    // The street holds one passer-by more than this at most.
    int maxActiveCustomers = 0;
    // Colours of the passers-by and their bags.
    std::vector<std::shared_ptr<Material>> customerColors;
    // Handed out by GetBag(); nothing in the crowd uses it.
    const Template* bagTemplate = nullptr;

    // Passers-by alive, counted from their creation until they reach the exit.
    [[nodiscard]] int CurrentActiveCustomers() const { return currentActiveCustomers; }
    void SetCurrentActiveCustomers(int value) { currentActiveCustomers = value; }
    // True while a passer-by is buying; everyone still on the way to the cashier waits.
    [[nodiscard]] bool IsServing() const { return isServing; }
    void SetIsServing(bool value) { isServing = value; }

    // Once the scene starts: spawns at once when a floor is already built.
    void Start() override;

    // Starts spawning; the first floor's build calls it. Spawning already under way goes on
    // alone: a second spawner would double the crowd.
    void InitializeCustomers();

    // A random entry of customerColors; null when there are none.
    [[nodiscard]] std::shared_ptr<Material> GetRandomColor() const;
    // A random entry of crowdModels; null when there are none.
    [[nodiscard]] const Template* GetRandomModel() const;
    [[nodiscard]] Transform* GetStartPosition() const { return StartPosition.Get(); }
    [[nodiscard]] Transform* GetBuyPosition() const { return BuyPosition.Get(); }
    [[nodiscard]] Transform* GetDespawnPosition() const { return DespawnPosition.Get(); }
    [[nodiscard]] float GetWaitTime() const { return waitTime; }
    [[nodiscard]] float GetRandomOffset() const { return randomWaitTimeOffset; }
    [[nodiscard]] const Template* GetBag() const { return bagTemplate; }

private:
    Routine SpawnCustomers();
    void SpawnCustomer();

    RoutineHandle spawning;
    int currentActiveCustomers = 0;
    bool isServing = false;
};
