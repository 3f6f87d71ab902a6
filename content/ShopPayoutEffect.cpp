/*
 * Subscribes to the register's completion event on start and answers it with a pooled burst at the
 * register's position, unrotated.
 */
#include "content/ShopPayoutEffect.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "game/workers/Farmable.h"

void ShopPayoutEffect::Start() {
    if (Farmable* till = cashRegister.Get())
        till->OnProgressCompleted.Subscribe(this, &ShopPayoutEffect::OnPayout);
}

void ShopPayoutEffect::OnPayout() {
    const Farmable* till = cashRegister.Get();
    // Without a burst or a register, nothing is taken.
    if (!burst || !till) return;
    GameObject* coins =
        ObjectPool::Take(*burst, till->GetTransform()->GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ObjectPool::Return(coins, lifetime);
}
