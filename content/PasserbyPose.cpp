/*
 * Poses a flat walking figure from two sources: the animator's state picks walking, buying or
 * standing, and the navigation agent's velocity sets the facing and the pace of the stride.
 * LateUpdate works out the angles first, then applies them to whichever parts are set.
 */
#include "content/PasserbyPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"

namespace {
constexpr int WALK = Animator::StringToHash("Walk");
constexpr int BUY = Animator::StringToHash("Buy");
constexpr float PI = 3.14159265f;
}  // namespace

void PasserbyPose::Start() {
    animator = GetComponent<Animator>();
    agent = GetComponent<NavAgent>();
}

void PasserbyPose::LateUpdate() {
    const Animator* a = animator.Get();
    const NavAgent* nav = agent.Get();
    const int state = a ? a->GetCurrentStateHash() : 0;
    const float vx = nav ? nav->GetVelocity().x : 0.0f;
    // Below this speed the last facing is kept, so a standing figure doesn't flicker between
    // sides.
    if (std::fabs(vx) > 0.05f) facing = vx > 0.0f ? 1.0f : -1.0f;

    float legSwing = 0.0f, armAngle = -10.0f, bob = 0.0f;
    const float speed = nav ? glm::length(nav->GetVelocity()) : 0.0f;
    if (state == WALK && speed > 0.05f) {
        // Added up frame by frame, so a change of speed alters the pace without a jump in the
        // legs. At speed 0.6 the stride runs at half rate; from 1.2 up it is full.
        walkPhase += Time::DeltaTime() * strideHz * 2.0f * PI * std::min(1.0f, speed / 1.2f);
        legSwing = 28.0f * std::sin(walkPhase);
        armAngle = -10.0f - 22.0f * std::sin(walkPhase);
        bob = 0.035f * std::fabs(std::cos(walkPhase));
    } else if (state == BUY && a) {
        // Reach over the counter and back, twice over the purchase.
        const float t = a->GetNormalizedTime();
        armAngle = 20.0f + 55.0f * std::fabs(std::sin(t * 2.0f * PI));
        bob = 0.02f * std::sin(t * 4.0f * PI);
    }
    if (Transform* m = model.Get()) {
        const glm::vec3 s = m->GetLocalScale();
        // The absolute value removes last frame's flip; without it a left-facing figure would turn
        // round every frame.
        m->SetLocalScale({facing * std::fabs(s.x), s.y, s.z});
    }
    if (Transform* b = body.Get()) {
        const glm::vec3 p = b->GetLocalPosition();
        b->SetLocalPosition({p.x, bob, p.z});
    }
    if (Transform* f = frontLeg.Get()) f->SetLocalEulerAngles({0.0f, 0.0f, legSwing});
    if (Transform* k = backLeg.Get()) k->SetLocalEulerAngles({0.0f, 0.0f, -legSwing});
    if (Transform* r = arm.Get()) r->SetLocalEulerAngles({0.0f, 0.0f, armAngle});
}
