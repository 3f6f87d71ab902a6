/*
 * A strike only raises the count and restarts a timer; Update derives the rock's scale and the
 * ring's size and alpha from that timer. A strike during the effect therefore starts it afresh,
 * and the timer's huge initial value makes everything read as settled before the first one.
 */
#include "content/demo/DemoStrikeCounter.h"

#include <algorithm>
#include <string>

#include "content/demo/DemoFigure.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/TextRenderer.h"

void DemoStrikeCounter::Start() {
    if (Animator* a = animator.Get())
        a->ClipEvent(DemoFigure::STRIKE_EVENT).Subscribe(this, &DemoStrikeCounter::Strike);
    Show();
    if (CircleRenderer* f = flash.Get()) f->SetEnabled(false);
}

void DemoStrikeCounter::Strike() {
    ++count;
    sinceStrike = 0.0f;
    Show();
}

void DemoStrikeCounter::Show() {
    if (TextRenderer* l = label.Get()) l->text = "strikes: " + std::to_string(count);
}

void DemoStrikeCounter::Update() {
    sinceStrike += Time::DeltaTime();
    const float k = 1.0f - std::min(1.0f, sinceStrike / settleSeconds);  // 1 at the strike, 0 settled
    // With jolt 0.18 the rock is 1.18 wide and 0.82 high at the strike, then eases back to 1 by 1.
    if (Transform* r = rock.Get()) r->SetLocalScale({1.0f + jolt * k, 1.0f - jolt * k, 1.0f});
    if (CircleRenderer* f = flash.Get()) {
        f->SetEnabled(k > 0.0f);
        // The ring grows from 0.6 to 1.8 as k falls from 1 to 0.
        const float s = 0.6f + 1.2f * (1.0f - k);
        f->GetTransform()->SetLocalScale({s, s, 1.0f});
        f->color = f->color.WithAlpha(k);
    }
}
