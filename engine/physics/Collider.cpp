/*
 * Joins a collider to its scene's physics world while enabled and derives the shape simulated
 * there. Leaving is skipped when body is null, so the destructor does nothing after OnDisable.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

Collider::~Collider() {
    // Normally gone already through OnDisable; this covers a collider freed without one.
    if (body)
        if (PhysicsScene* world = PhysicsScene::Find(GetScene())) world->Detach(*this);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

ColliderShape Collider::WantedShape(glm::vec3 lossyScale) const {
    glm::vec2 scale(std::abs(lossyScale.x), std::abs(lossyScale.y));
    ColliderShape s = Geometry(scale);
    // Uses the signed scale so that mirroring moves the centre across: offset 0.5 at scale -2
    // gives -1.
    s.center = offset * glm::vec2(lossyScale.x, lossyScale.y);
    s.isTrigger = isTrigger;
    s.friction = friction;
    s.bounciness = bounciness;
    return s;
}

void Collider::OnEnable() { PhysicsScene::Obtain(GetScene()).Attach(*this); }

void Collider::OnDisable() {
    if (!body) return;
    if (PhysicsScene* world = PhysicsScene::Find(GetScene())) world->Detach(*this);
    body = nullptr;
}
