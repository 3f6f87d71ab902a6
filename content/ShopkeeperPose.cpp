/*
 * Each late update computes one lift and one arm angle, from the idle clock or the celebration's
 * progress, then applies them to whichever parts are set, arms mirrored.
 */
#include "content/ShopkeeperPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
constexpr int CELEBRATE = Animator::StringToHash("Celebrate");
constexpr float PI = 3.14159265f;
}  // namespace

void ShopkeeperPose::Start() { animator = GetComponent<Animator>(); }

void ShopkeeperPose::LateUpdate() {
    const Animator* a = animator.Get();
    idleClock += Time::DeltaTime();
    float lift = 0.03f * std::sin(idleClock * 2.2f);
    float armAngle = -12.0f + 4.0f * std::sin(idleClock * 2.2f + 0.6f);
    if (a && a->GetCurrentStateHash() == CELEBRATE) {
        const float t = a->GetNormalizedTime();
        lift = std::sin(t * PI) * hopHeight;
        // The swing is full at t = 0.625; the last factor then lowers the arms to 150 * 0.6 = 90
        // degrees at t = 1.
        armAngle = 150.0f * std::sin(std::min(1.0f, t * 1.6f) * PI * 0.5f) * (1.0f - t * 0.4f);
    }
    if (Transform* b = body.Get()) {
        const glm::vec3 p = b->GetLocalPosition();
        b->SetLocalPosition({p.x, lift, p.z});
    }
    if (Transform* l = leftArm.Get()) l->SetLocalEulerAngles({0.0f, 0.0f, -armAngle});
    if (Transform* r = rightArm.Get()) r->SetLocalEulerAngles({0.0f, 0.0f, armAngle});
}
