// Drag, glide and bounds of the vertical camera scroll.
#include "game/feedback/CameraScroll.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "game/loot/CameraLooter.h"
#include "game/world/DigManager.h"
#include "game/world/SurfaceManager.h"

namespace {
const glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};
const glm::vec3 WORLD_DOWN{0.0f, -1.0f, 0.0f};

constexpr float GLIDE_SLICES_PER_SECOND = 60.0f;
// A glide looked ahead this far (10 s) has long come to rest.
constexpr int GLIDE_PREDICTION_SLICES = 600;

// Zero up to the size of the smallest normal floats: a glide only counts as over once its
// velocity has decayed that far, or been stopped at a bound.
bool IsZero(float v) { return std::fabs(v) < std::max(1e-6f * std::fabs(v), FLT_MIN * 8.0f); }
}  // namespace

void CameraScroll::Start() {
    Touch::OnFingerUpdate.Subscribe(this, &CameraScroll::OnFingerUpdate);
    Touch::OnFingerUp.Subscribe(this, &CameraScroll::OnFingerUp);
    Touch::OnWheel.Subscribe(this, &CameraScroll::OnWheel);
    if (followDigs) DigManager::Instance().OnLayerDug.Subscribe(this, &CameraScroll::OnLayerDug);
}

void CameraScroll::OnDestroy() {
    Touch::OnFingerUpdate.Unsubscribe(this, &CameraScroll::OnFingerUpdate);
    Touch::OnFingerUp.Unsubscribe(this, &CameraScroll::OnFingerUp);
    Touch::OnWheel.Unsubscribe(this, &CameraScroll::OnWheel);
}

float CameraScroll::LowerBound() const { return DigManager::Instance().LastDugLayerPosY() + minYoffset; }

float CameraScroll::UpperBound() const {
    // No floors yet: the ground line, y = 0, is the top of the world.
    const SurfaceManager* surface = SurfaceManager::Instance();
    return (surface ? surface->LastSurfaceLayerPosY() : 0.0f) + maxYoffset;
}

void CameraScroll::OnFingerUpdate(Finger& finger) {
    if (finger.StartedOverGui() || finger.IsOverGui() || !CameraLooter::Instance().CanMove()) return;
    isTouching = true;
    travelling = false;
    // Screen y runs down; the scroll works in y up, so a finger moving up has a positive d.y.
    glm::vec2 d = finger.GetScaledDelta();
    d.y = -d.y;
    if (std::fabs(d.y) <= scrollTolerance) return;
    // The view moves against the finger, so the world follows it.
    MoveCamera(d.y > 0.0f ? WORLD_DOWN : WORLD_UP, d, scrollSmoothTime, Time::SmoothDeltaTime(),
               Time::DeltaTime());
}

void CameraScroll::OnFingerUp(Finger& /*finger*/) {
    isTouching = false;
    currentMoveStep = 0.0f;
}

float CameraScroll::WheelStep() const {
    const Camera* camera = GetComponent<Camera>();
    return wheelStepFraction * 2.0f * (camera ? camera->orthographicSize : 5.0f);
}

void CameraScroll::OnWheel(float notches) {
    if (isTouching || !CameraLooter::Instance().CanMove()) return;
    // Notches in quick succession add up from where the last one was heading.
    const float from = travelling ? travelY : GetTransform()->GetPosition().y;
    TravelTo(from + notches * WheelStep());
}

void CameraScroll::OnLayerDug(int /*layer*/) { TravelTo(LowerBound()); }

void CameraScroll::TravelTo(float y) {
    // The lower bound wins when the two cross, as for a drag.
    travelY = std::max(LowerBound(), std::min(y, UpperBound()));
    travelling = true;
    camVelocity = glm::vec3(0.0f);
    currentMoveStep = 0.0f;
}

void CameraScroll::Update() {
    if (travelling) {
        if (!CameraLooter::Instance().CanMove() || isTouching) return;
        Travel();
        return;
    }
    if (!CameraLooter::Instance().CanMove() || isTouching || IsZero(camVelocity.y)) return;
    // Only the sign matters: the glide keeps the direction it had at release.
    if (IsZero(currentMoveStep)) currentMoveStep = camVelocity.y / 10.0f;
    // The glide's target runs ahead by its own velocity, which makes it stable only for short
    // steps: at 20 frames a second it would run away to a bound, at 30 it glides three times as
    // far. A long frame is glided in slices of about a 60th of a second, each moving and smoothing
    // over its own share of the frame (the smoothed frame time a drag uses lags behind a change
    // of frame rate), so the glide is the same at any frame rate, and as before at a steady 60.
    const float dt = Time::DeltaTime();
    const int slices = std::max(1, static_cast<int>(std::ceil(dt * GLIDE_SLICES_PER_SECOND - 0.05f)));
    const float sliceDt = dt / static_cast<float>(slices);
    for (int i = 0; i < slices && !IsZero(camVelocity.y); ++i)
        MoveCamera(currentMoveStep > 0.0f ? WORLD_UP : WORLD_DOWN, glm::vec2(0.0f, camVelocity.y),
                   velocitySmoothTime, sliceDt, sliceDt);
}

void CameraScroll::Travel() {
    Transform* t = GetTransform();
    const glm::vec3 p = t->GetPosition();
    glm::vec3 target = p;
    target.y = travelY;
    const glm::vec3 q = Smooth(p, target, scrollSmoothTime, Time::DeltaTime());
    // Close enough to read as arrived: settle on the point itself.
    if (std::fabs(q.y - travelY) < 0.002f) {
        t->SetPosition(target);
        camVelocity = glm::vec3(0.0f);
        travelling = false;
        return;
    }
    t->SetPosition(q);
}

void CameraScroll::MoveCamera(glm::vec3 direction, glm::vec2 fingerDelta, float smoothTime, float moveDt,
                              float smoothDt) {
    Transform* t = GetTransform();
    const glm::vec3 p = t->GetPosition();
    glm::vec3 target = p + direction * (std::fabs(fingerDelta.y) * scrollSpeed * moveDt);
    // Only the target is bounded.
    target.y = HoldWithin(target.y, LowerBound(), UpperBound());
    t->SetPosition(Smooth(p, target, smoothTime, smoothDt));
}

float CameraScroll::HoldWithin(float y, float lower, float upper) {
    if (y < lower) return lower;
    return y > upper ? upper : y;
}

glm::vec3 CameraScroll::Smooth(glm::vec3 p, glm::vec3 target, float smoothTime, float dt) {
    return SmoothStep(p, target, camVelocity, smoothTime, dt);
}

glm::vec3 CameraScroll::SmoothStep(glm::vec3 p, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                   float dt) {
    // Critically damped smoothing toward the target, without a speed limit.
    const float s = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / s;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 c = p - target;
    const glm::vec3 tau = (velocity + omega * c) * dt;
    velocity = (velocity - omega * tau) * e;
    glm::vec3 q = target + (c + tau) * e;
    if (glm::dot(target - p, q - target) > 0.0f) {
        q = target;
        velocity = glm::vec3(0.0f);
    }
    return q;
}

float CameraScroll::GlideDistance() const {
    if (travelling || IsZero(camVelocity.y)) return 0.0f;
    // The glide of Update, sliced as there, from here and now.
    const float dt = 1.0f / GLIDE_SLICES_PER_SECOND;
    const float lower = LowerBound();
    const float upper = UpperBound();
    const float start = GetTransform()->GetPosition().y;
    const glm::vec3 direction = camVelocity.y > 0.0f ? WORLD_UP : WORLD_DOWN;
    glm::vec3 velocity = camVelocity;
    glm::vec3 p(0.0f, start, 0.0f);
    for (int i = 0; i < GLIDE_PREDICTION_SLICES && !IsZero(velocity.y); ++i) {
        glm::vec3 target = p + direction * (std::fabs(velocity.y) * scrollSpeed * dt);
        target.y = HoldWithin(target.y, lower, upper);
        p = SmoothStep(p, target, velocity, velocitySmoothTime, dt);
    }
    return p.y - start;
}
