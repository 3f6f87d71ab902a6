#include "content/MinerPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
constexpr int DIG = Animator::StringToHash("Dig");
constexpr int LEVEL_UP = Animator::StringToHash("LevelUp");

float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }
}  // namespace

void MinerPose::Start() { animator = GetComponent<Animator>(); }

float MinerPose::SwingAngle(float t) const {
    // Wind up slowly, slam down in the last stretch before the strike, then ease back to rest.
    const float slam = 0.12f;
    const float windEnd = std::max(0.0f, strikeTime - slam);
    if (t < windEnd) return restAngle + (raisedAngle - restAngle) * Smooth(t / windEnd);
    if (t < strikeTime) return raisedAngle + (strikeAngle - raisedAngle) * ((t - windEnd) / slam);
    float back = (t - strikeTime) / std::max(0.01f, 1.0f - strikeTime);
    return strikeAngle + (restAngle - strikeAngle) * Smooth(std::min(1.0f, back));
}

void MinerPose::LateUpdate() {
    Animator* a = animator.Get();
    if (!a) return;
    float t = a->GetNormalizedTime();
    float angle = restAngle;
    float hop = 0.0f;
    int state = a->GetCurrentStateHash();
    if (state == DIG) {
        angle = SwingAngle(t);
    } else if (state == LEVEL_UP) {
        angle = raisedAngle;
        hop = std::sin(t * 3.14159265f) * 0.35f;
    }
    if (Transform* arm_ = arm.Get()) arm_->SetLocalEulerAngles({0.0f, 0.0f, angle});
    if (Transform* b = body.Get()) {
        glm::vec3 p = b->GetLocalPosition();
        b->SetLocalPosition({p.x, hop, p.z});
    }
}
