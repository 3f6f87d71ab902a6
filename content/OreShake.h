// Shakes an ore node's model while its animator plays the "Hit" state, and flashes it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;

class OreShake : public Component {
public:
    float amplitude = 0.07f;
    float frequency = 45.0f;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Animator> animator;
};
