/*
 * Enlarges the label's font from the size read at Start, never from the current one, so repeated
 * bumps don't add up.
 */
#include "content/ScaleBump.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace {
constexpr int BUMP = Animator::StringToHash("Bump");
}

void ScaleBump::Start() {
    animator = GetComponent<Animator>();
    label = GetComponent<TextLabel>();
    if (label) baseSize = label->fontSize;
}

void ScaleBump::LateUpdate() {
    Animator* a = animator.Get();
    TextLabel* l = label.Get();
    if (!a || !l) return;
    // Squared below, so the swelling drops quickly: 35% at the start, under 9% halfway.
    float k = a->GetCurrentStateHash() == BUMP ? 1.0f - a->GetNormalizedTime() : 0.0f;
    l->fontSize = baseSize * (1.0f + amount * k * k);
}
