/*
 * Runs a timer in Update and, when a drop is due, prunes returned balls from its list before
 * comparing it with the limit. Balls filters the same list again, since between drops it may still
 * hold returned ones.
 */
#include "content/demo/DemoBallSpawner.h"

#include "content/demo/DemoBall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"

std::vector<DemoBall*> DemoBallSpawner::Balls() const {
    std::vector<DemoBall*> out;
    for (const Ref<DemoBall>& r : balls)
        if (DemoBall* b = r.Get(); b && b->GetGameObject()->ActiveInHierarchy()) out.push_back(b);
    return out;
}

int DemoBallSpawner::InPlay() const { return static_cast<int>(Balls().size()); }

void DemoBallSpawner::Update() {
    sinceDrop += Time::DeltaTime();
    if (sinceDrop < interval) return;
    // Pooled copies come back inactive; only the ones out count.
    std::erase_if(balls, [](const Ref<DemoBall>& r) {
        DemoBall* b = r.Get();
        return !b || !b->GetGameObject()->ActiveInHierarchy();
    });
    // The timer is not reset here, so a ball falls in the first frame that finds a free place.
    if (static_cast<int>(balls.size()) >= count) return;
    sinceDrop = 0.0f;
    const glm::vec3 at = GetTransform()->GetPosition() + glm::vec3(Random::Range(minX, maxX), 0.0f, 0.0f);
    GameObject* o = ObjectPool::Take(ball, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (DemoBall* b = o->GetComponent<DemoBall>()) {
        // Clears the collected state a reused ball still carries from its last flight.
        b->Drop();
        balls.push_back(b);
    }
}
