#include "content/demo/DemoBall.h"

#include <algorithm>

#include "content/demo/DemoCoins.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/TrailRenderer.h"

void DemoBall::Awake() {
    body = GetComponent<CircleRenderer>();
    collider = GetComponent<Collider>();
    rigidbody = GetComponent<Rigidbody>();
    trail = GetComponent<TrailRenderer>();
    Paint();
}

void DemoBall::Paint() {
    if (CircleRenderer* b = body.Get()) b->color = inTray ? trayColor : fallingColor;
}

void DemoBall::SetInTray(bool value) {
    if (collected) return;
    inTray = value;
    Paint();
}

void DemoBall::Collect(glm::vec3 target, DemoCoins* bank) {
    if (collected) return;
    collected = true;
    inTray = false;
    coins = bank;
    flightFrom = GetTransform()->GetPosition();
    flightTo = target;
    flightTime = 0.0f;
    // Out of the simulation: the flight is scripted and must not push the other balls.
    if (Collider* c = collider.Get()) c->SetEnabled(false);
    if (Rigidbody* rb = rigidbody.Get()) rb->SetEnabled(false);
    if (TrailRenderer* t = trail.Get()) {
        t->Clear();
        t->emitting = true;
    }
}

void DemoBall::Drop() {
    collected = false;
    inTray = false;
    Paint();
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    if (TrailRenderer* t = trail.Get()) {
        t->emitting = false;
        t->Clear();
    }
    if (Rigidbody* rb = rigidbody.Get()) rb->SetEnabled(true);
    if (Collider* c = collider.Get()) c->SetEnabled(true);
}

void DemoBall::OnDisable() {
    // Leaving the simulation sends no trigger exit, so forget the tray here (a collected ball
    // keeps its colour for the flight).
    inTray = false;
}

void DemoBall::Update() {
    if (!collected) return;
    flightTime += Time::DeltaTime();
    const float t = std::min(1.0f, flightTime / flightSeconds);
    // Smooth start and finish, with a sideways arc so the balls of one sweep fan out.
    const float e = t * t * (3.0f - 2.0f * t);
    glm::vec3 p = flightFrom + (flightTo - flightFrom) * e;
    p.x += (1.0f - t) * t * 1.2f * (flightFrom.x < flightTo.x ? -1.0f : 1.0f);
    GetTransform()->SetPosition(p);
    const float s = 1.0f - 0.55f * e;
    GetTransform()->SetLocalScale({s, s, 1.0f});
    if (t >= 1.0f) {
        if (DemoCoins* c = coins.Get()) c->Add(value);
        coins.Reset();
        ObjectPool::Return(GetGameObject());
    }
}
