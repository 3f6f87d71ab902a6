/*
 * Shakes and swells the ore's first child while the Hit state plays, both fading out with the
 * clip. The rest pose is written in every other state, so a hit cut short leaves no offset behind.
 */
#include "content/OreShake.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
constexpr int HIT = Animator::StringToHash("Hit");
}

void OreShake::Start() { animator = GetComponent<Animator>(); }

void OreShake::LateUpdate() {
    Animator* a = animator.Get();
    Transform* t = GetTransform();
    if (!a || t->ChildCount() == 0) return;
    Transform* model = t->GetChild(0);
    float dx = 0.0f;
    float s = 1.0f;
    if (a->GetCurrentStateHash() == HIT) {
        // Falls from 1 to 0 over the clip, so the scale jumps to 1.12 and settles back to 1.
        float k = 1.0f - a->GetNormalizedTime();
        dx = std::sin(a->GetNormalizedTime() * frequency) * amplitude * k;
        s = 1.0f + 0.12f * k;
    }
    model->SetLocalPosition({dx, 0.0f, model->GetLocalPosition().z});
    model->SetLocalScale({s, s, 1.0f});
}
