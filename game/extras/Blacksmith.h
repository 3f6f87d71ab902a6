// Plays a pooled effect at a set point on request, for example from an animation event of the
// blacksmith's model. Each copy goes back to the pool a second after its own call.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Transform;
struct Template;

class Blacksmith : public Component {
public:
    static constexpr float VFX_LIFETIME = 1.0f;

    const Template* vfxTemplate = nullptr;
    // Where the effect plays, and its parent.
    Ref<Transform> vfxSpawnPoint;

    void SpawnVFX();
};
