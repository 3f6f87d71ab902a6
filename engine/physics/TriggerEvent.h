// A trigger overlap that began or ended during a physics step, waiting to be delivered after it.
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

class Collider;

struct TriggerEvent {
    Ref<Collider> trigger;  // the trigger (the first one when both are)
    Ref<Collider> other;
    uint32_t triggerSimulation = 0;  // the colliders' Collider::simulation when it happened
    uint32_t otherSimulation = 0;
    bool enter = true;
};
