// A passer-by's visit: approach (walking, or standing while somebody buys), purchase, the bag,
// the walk to the exit.
#include "game/customers/CustomerLogic.h"

#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/WaitSeconds.h"
#include "game/customers/CrowdManager.h"

namespace {
glm::vec3 PositionOf(const Ref<Transform>& point, const char* field) {
    if (!point) throw std::runtime_error(std::string("CrowdManager has no ") + field);
    return point->GetPosition();
}

template <class T>
T& Required(const Ref<T>& ref, const GameObject* owner, const char* field) {
    if (!ref) throw std::runtime_error("CustomerLogic on " + owner->name + " has no " + field);
    return *ref;
}
}  // namespace

void CustomerLogic::Start() {
    // A model set up without these would fail deep inside the visit; say which one it is.
    Required(_agent, GetGameObject(), "_agent (NavAgent)");
    Required(_anim, GetGameObject(), "_anim (Animator)");
    StartRoutine(MoveToCashierAndBuy());
}

Routine CustomerLogic::MoveToCashierAndBuy() {
    glm::vec3 target = PositionOf(CrowdManager::Instance().BuyPosition, "BuyPosition");
    Required(_agent, GetGameObject(), "_agent (NavAgent)").SetDestination(target);

    // Whoever comes within reach of the cashier buys, even while another is still at it.
    for (;;) {
        NavAgent& agent = Required(_agent, GetGameObject(), "_agent (NavAgent)");
        Animator& anim = Required(_anim, GetGameObject(), "_anim (Animator)");
        CrowdManager& crowd = CrowdManager::Instance();
        const glm::vec3 at = agent.GetGameObject()->GetTransform()->GetPosition();
        if (glm::distance(at, target) <= BUY_DISTANCE) {
            anim.ResetTrigger(IDLE_TRIGGER);
            anim.ResetTrigger(WALK_TRIGGER);
            crowd.SetIsServing(true);
            anim.ResetTrigger(BUY_TRIGGER);
            anim.SetTrigger(BUY_TRIGGER);
            break;
        }
        if (crowd.IsServing()) {
            anim.ResetTrigger(WALK_TRIGGER);
            anim.SetTrigger(IDLE_TRIGGER);
            agent.SetDestination(at);
        } else {
            anim.ResetTrigger(IDLE_TRIGGER);
            anim.SetTrigger(WALK_TRIGGER);
            target = PositionOf(crowd.BuyPosition, "BuyPosition");
            agent.SetDestination(target);
        }
        co_await NextFrame{};
    }

    {
        const CrowdManager& crowd = CrowdManager::Instance();
        const float purchase =
            crowd.waitTime + Random::Range(-crowd.randomWaitTimeOffset, crowd.randomWaitTimeOffset);
        co_await WaitSeconds{purchase};
    }

    {
        CrowdManager& crowd = CrowdManager::Instance();
        crowd.SetIsServing(false);
        Required(_anim, GetGameObject(), "_anim (Animator)").SetTrigger(WALK_TRIGGER);
        ShowBag();
        target = PositionOf(crowd.DespawnPosition, "DespawnPosition");
        Required(_agent, GetGameObject(), "_agent (NavAgent)").SetDestination(target);
    }

    // Still counted on the whole way out, so the street does not refill behind its back.
    while (glm::distance(GetTransform()->GetPosition(), target) > DESPAWN_DISTANCE) co_await NextFrame{};

    CrowdManager& crowd = CrowdManager::Instance();
    crowd.SetCurrentActiveCustomers(crowd.CurrentActiveCustomers() - 1);
    GetScene().Destroy(GetGameObject());
}

void CustomerLogic::ShowBag() {
    Transform* bag = bagTransform.Get();
    if (!bag) return;
    bag->GetGameObject()->SetActive(true);
    const CrowdManager& crowd = CrowdManager::Instance();
    // The bag's first part has a colour of its own; the rest share one.
    const std::shared_ptr<Material> shared = crowd.GetRandomColor();
    if (bag->ChildCount() == 0) return;
    const std::vector<Renderer*> parts =
        bag->GetChild(0)->GetGameObject()->GetComponentsInChildren<Renderer>();
    for (size_t i = 0; i < parts.size(); ++i) {
        std::shared_ptr<Material> color = i == 0 ? crowd.GetRandomColor() : shared;
        // Without colours the bag keeps the model's own.
        if (color) parts[i]->SetMaterial(std::move(color));
    }
}
