/*
 * Turns the animator's state and normalised time into a miner's pose, once a frame. Start keeps
 * the animator; LateUpdate asks SwingAngle for the arm while he digs, holds the arm raised through
 * a level-up hop, and otherwise rests it. The sway runs on a clock of its own, whatever the state.
 */
#include "content/MinerPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
    // A later phase rests longer and raises quicker, to its own height.
    const float windStart = windEnd * 0.45f * phase;
    // With the default angles and strike time, phase 0 starts raising at once towards 115 degrees;
    // phase 1 waits until about 0.19 and stops at 97.
    const float raised = raisedAngle - 18.0f * phase;
    if (t < windStart) return restAngle;
    if (t < windEnd)
        return restAngle + (raised - restAngle) * Smooth((t - windStart) / (windEnd - windStart));
    if (t < strikeTime) return raised + (strikeAngle - raised) * ((t - windEnd) / slam);
    float back = (t - strikeTime) / std::max(0.01f, 1.0f - strikeTime);
    // Ends at the rest angle when t reaches 1, so a repeated clip joins without a jump.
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
    swayTime += Time::DeltaTime();
    const float sway =
        swayDegrees * std::sin(6.2831853f * (swayTime * swayPerSecond * (0.85f + 0.3f * phase) + phase));
    if (Transform* b = body.Get()) {
        glm::vec3 p = b->GetLocalPosition();
        // Height is overwritten, not added to, so the body has to rest at local y 0.
        b->SetLocalPosition({p.x, hop, p.z});
        b->SetLocalEulerAngles({0.0f, 0.0f, sway});
    }
}
