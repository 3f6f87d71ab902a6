/*
 * Scales its object along a sine around the base scale, and leaves the rotation alone while the
 * spin is zero.
 */
#include "content/Pulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Pulse::Update() {
    phase += Time::DeltaTime() * speed;
    angle += Time::DeltaTime() * spin;
    float s = baseScale * (1.0f + std::sin(phase) * amount);
    GetTransform()->SetLocalScale({s, s, 1.0f});
    if (spin != 0.0f) GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
}
