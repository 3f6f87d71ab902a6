// One pooled effect copy per call, each returned a second after its own call.
#include "game/extras/Blacksmith.h"

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"

void Blacksmith::SpawnVFX() {
    Transform* point = vfxSpawnPoint.Get();
    if (!vfxTemplate || !point) return;
    GameObject* vfx =
        ObjectPool::Take(*vfxTemplate, point->GetPosition(), point->GetRotation(), point->GetGameObject());
    ObjectPool::Return(vfx, VFX_LIFETIME);
}
