// The crowd's spawner: when it starts, how a passer-by is made and how the crowd's size is kept.
#include "game/customers/CrowdManager.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/WaitSeconds.h"
#include "game/foundations/SceneInstance.h"
#include "game/world/SurfaceManager.h"

CrowdManager& CrowdManager::Instance() { return SceneInstance<CrowdManager>::Get("CrowdManager"); }

void CrowdManager::Start() {
    // Nobody shops before the first floor stands; its build starts the crowd instead.
    SurfaceManager* surface = SurfaceManager::Instance();
    if (surface && surface->lastSurfaceLayer() >= 0) InitializeCustomers();
}

void CrowdManager::InitializeCustomers() {
    if (RoutineScheduler::IsRunning(spawning)) return;
    spawning = StartRoutine(SpawnCustomers());
}

std::shared_ptr<Material> CrowdManager::GetRandomColor() const {
    if (customerColors.empty()) return nullptr;
    return customerColors[static_cast<size_t>(Random::Range(0, static_cast<int>(customerColors.size())))];
}

const Template* CrowdManager::GetRandomModel() const {
    if (crowdModels.empty()) return nullptr;
    return crowdModels[static_cast<size_t>(Random::Range(0, static_cast<int>(crowdModels.size())))];
}

void CrowdManager::SpawnCustomer() {
    const Template* model = GetRandomModel();
    if (!model) throw std::runtime_error("CrowdManager on " + GetGameObject()->name + " has no crowdModels");
    if (!StartPosition)
        throw std::runtime_error("CrowdManager on " + GetGameObject()->name + " has no StartPosition");
    GameObject* customer =
        GetScene().Instantiate(*model, StartPosition->GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The body is the first renderer; the hidden bag's renderers are coloured after the purchase.
    if (Renderer* body = customer->GetComponentInChildren<Renderer>()) {
        // Without colours the model keeps its own.
        if (std::shared_ptr<Material> color = GetRandomColor()) body->SetMaterial(std::move(color));
    }
}

Routine CrowdManager::SpawnCustomers() {
    for (;;) {
        SpawnCustomer();
        ++currentActiveCustomers;
        // Drawn on every spawn, used or not, so a seed gives the same crowd whatever its size.
        const float offset = Random::Range(-spawnRandomOffset, spawnRandomOffset);
        if (currentActiveCustomers > maxActiveCustomers) {
            // Full: the next passer-by comes in the first frame after one has left, at once.
            while (currentActiveCustomers > maxActiveCustomers) co_await NextFrame{};
        } else {
            co_await WaitSeconds{spawnInterval + offset};
        }
    }
}
