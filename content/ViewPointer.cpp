/*
 * Compares the target's height with the camera's in each late update to show or hide the tab.
 * GlideToTarget only raises a flag; LateUpdate then moves the camera until it arrives or a touch
 * ends the glide.
 */
#include "content/ViewPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/feedback/CameraScroll.h"
#include "game/foundations/MoreMaths.h"

void ViewPointer::Start() {
    camera = Camera::Main(GetScene());
    if (Camera* c = camera.Get()) scroll = c->GetComponent<CameraScroll>();
}

float ViewPointer::HalfHeight() const {
    const Camera* c = camera.Get();
    return c ? c->ViewHalfHeight() : 0.0f;
}

void ViewPointer::GlideToTarget() {
    gliding = true;
    glideVelocity = 0.0f;
}

void ViewPointer::LateUpdate() {
    Camera* c = camera.Get();
    const Transform* t = target.Get();
    if (!c || !t) return;
    Transform* view = c->GetTransform();
    const float camY = view->GetPosition().y;
    const float targetY = t->GetPosition().y;
    const float half = HalfHeight();
    // With a half height of 10 and a share of 0.72, a target above counts as out of view beyond
    // 7.2 units from the centre.
    const bool outOfView = above ? targetY > camY + half * edgeShare : targetY < camY - half * edgeShare;
    if (GameObject* o = tab.Get(); o && o->ActiveSelf() != (outOfView && !gliding))
        o->SetActive(outOfView && !gliding);

    if (!gliding) return;
    const CameraScroll* s = scroll.Get();
    // A finger on the play field takes the camera back.
    if (s && s->IsTouching()) {
        gliding = false;
        return;
    }
    float goal = targetY + (above ? -1.0f : 1.0f) * half * restShare;
    // Limited before smoothing, so the glide can finish at a bound instead of chasing a height out
    // of reach.
    if (s) goal = std::max(s->LowerBound(), std::min(goal, s->UpperBound()));
    // Critically damped approach, as the scroll's own glide.
    float next = Marrowfen::Tools::MoreMaths::MoreMaths::SmoothDamp(camY, goal, glideVelocity,
                                                                    glideSmoothTime, Time::DeltaTime());
    // Snapping within 0.01 ends an approach that would otherwise only creep closer.
    if (std::fabs(next - goal) < 0.01f) {
        next = goal;
        gliding = false;
    }
    const glm::vec3 p = view->GetPosition();
    view->SetPosition({p.x, next, p.z});
}
