#include "content/demo/DemoFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}
}  // namespace

void DemoFigure::Start() { animator = GetComponent<Animator>(); }

float DemoFigure::ArmAngle(float t) const {
    // A slow wind-up, a fast slam that lands exactly on the strike, then a settle back to rest.
    const float slam = 0.1f;
    const float windEnd = std::max(0.0f, strikeTime - slam);
    if (t < windEnd) return restAngle + (raisedAngle - restAngle) * Smooth(t / windEnd);
    if (t < strikeTime) {
        const float s = (t - windEnd) / slam;
        return raisedAngle + (strikeAngle - raisedAngle) * s * s;
    }
    return strikeAngle +
           (restAngle - strikeAngle) * Smooth((t - strikeTime) / std::max(0.01f, 1.0f - strikeTime));
}

void DemoFigure::LateUpdate() {
    const Animator* a = animator.Get();
    if (!a || !a->IsInState(SWING_STATE)) return;
    const float t = a->GetNormalizedTime();
    if (Transform* armT = arm.Get()) armT->SetLocalEulerAngles({0.0f, 0.0f, ArmAngle(t)});
    if (Transform* bodyT = body.Get()) {
        // Back a little with the wind-up, forward through the strike, then upright again.
        const float raised = (ArmAngle(t) - restAngle) / (raisedAngle - restAngle);
        const float follow = t >= strikeTime ? 1.0f - Smooth((t - strikeTime) / 0.3f) : 0.0f;
        bodyT->SetLocalEulerAngles({0.0f, 0.0f, lean * (0.6f * raised - follow)});
    }
}
