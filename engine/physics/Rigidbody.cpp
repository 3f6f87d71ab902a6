/*
 * Holds a body's settings and passes motion requests on to the simulation. While body is set,
 * velocities and forces go straight to it and are read back from it; otherwise they collect in the
 * object's own fields. Setters store the value first and then call ApplySettings, so the settings
 * survive leaving and rejoining a world. PhysicsScene sets and clears body as the component
 * attaches and detaches.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"

namespace {
// Keeps the mass above zero, since AddForce divides by it.
constexpr float MIN_MASS = 1e-4f;
}

Rigidbody::~Rigidbody() {
    // Uses Find, not Obtain, so that a dying component cannot create a world.
    if (body)
        if (PhysicsScene* world = PhysicsScene::Find(GetScene())) world->Detach(*this);
}

void Rigidbody::OnEnable() { PhysicsScene::Obtain(GetScene()).Attach(*this); }

void Rigidbody::OnDisable() {
    if (body)
        if (PhysicsScene* world = PhysicsScene::Find(GetScene())) world->Detach(*this);
    // Also covers the case where no world was found, and ClearMotion then drops anything left, so
    // re-enabling starts at rest.
    body = nullptr;
    ClearMotion();
}

void Rigidbody::ClearMotion() {
    velocity = glm::vec2(0.0f);
    angularVelocity = 0.0f;
    pendingForce = glm::vec2(0.0f);
    pendingTorque = pendingAngularAcceleration = pendingAngularImpulse = 0.0f;
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    // Clears the stored motion before ApplySettings, so nothing gathered in the old mode carries
    // over into the new one.
    ClearMotion();
    if (body) body->ApplySettings(true);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (body) body->ApplySettings(false);
}

void Rigidbody::SetGravityScale(float value) {
    gravityScale = value;
    if (body) body->ApplySettings(false);
}

void Rigidbody::SetMass(float value) {
    mass = std::max(value, MIN_MASS);
    if (body) body->ApplySettings(false);
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
    if (body) body->ApplySettings(false);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    if (body) body->ApplySettings(false);
}

void Rigidbody::SetFreezeRotation(bool value) {
    if (freezeRotation == value) return;
    freezeRotation = value;
    if (value) angularVelocity = 0.0f;
    if (body) body->ApplySettings(false);
}

glm::vec3 Rigidbody::GetVelocity() const {
    glm::vec2 v = body ? body->GetVelocity() : velocity;
    return {v.x, v.y, 0.0f};
}

void Rigidbody::SetVelocity(glm::vec3 value) {
    if (body)
        body->SetVelocity(glm::vec2(value));
    else
        velocity = glm::vec2(value);
}

float Rigidbody::GetAngularVelocity() const { return body ? body->GetAngularVelocity() : angularVelocity; }

void Rigidbody::SetAngularVelocity(float radiansPerSecond) {
    if (freezeRotation) return;
    if (body)
        body->SetAngularVelocity(radiansPerSecond);
    else
        angularVelocity = radiansPerSecond;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (kinematic) return;
    glm::vec2 f(force);
    if (body) {
        body->AddForce(f, mode);
        return;
    }
    // Not simulated yet, so the effect is stored using the current mass. With mass 2, an Impulse
    // of 6 adds 3 to velocity, and an Acceleration of 6 adds 12 to pendingForce.
    switch (mode) {
        case ForceMode::Force:
            pendingForce += f;
            break;
        case ForceMode::Acceleration:
            pendingForce += f * mass;
            break;
        case ForceMode::Impulse:
            velocity += f / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += f;
            break;
    }
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (kinematic || freezeRotation) return;
    if (body) {
        body->AddTorque(torque, mode);
        return;
    }
    // Unlike the linear case, an impulse cannot become a velocity here without the inertia, so
    // each mode keeps its own sum; VelocityChange needs none and applies directly.
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

glm::vec3 Rigidbody::GetPosition() const {
    if (!body) return GetTransform()->GetPosition();
    glm::vec2 p = body->GetPosition();
    return {p.x, p.y, GetTransform()->GetPosition().z};
}

// False for a body that is not simulated, so this does not tell whether it is in the world.
bool Rigidbody::IsSleeping() const { return body && !body->IsAwake(); }

void Rigidbody::WakeUp() {
    if (body) body->SetAwake(true);
}

void Rigidbody::Sleep() {
    if (body) body->SetAwake(false);
}
