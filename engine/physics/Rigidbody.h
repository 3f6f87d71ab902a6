// Makes an object's colliders a moving body. Dynamic bodies fall, collide and are pushed; their
// transform is written from the simulation after every physics step (x, y and the rotation
// about z; z and any tilt are kept). Code that moves the transform of a dynamic body teleports
// it (its velocity is kept). A kinematic body is not moved by forces or gravity; it follows its
// transform, sweeping to where code put it over the next step so it pushes what it meets, or
// moves by the velocity it is given.
//
// Torque: the world is the x-y plane, so only rotation about z exists; the vector form uses z.
// AddTorque(τ) in the default Force mode acts over the next physics step only (Δω = τ·dt/I).
// Called once, as a launch does, it spins the body up once and the body keeps spinning,
// slowed only by angularDrag and by what it hits; called every frame it is a steady torque.
//
// Mass is the body's own (1 by default) whatever the size of its colliders; the colliders
// give the centre of mass and the rotational inertia. Motion is not kept when the body leaves
// the simulation: it comes back at rest.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

class PhysicsBody;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    [[nodiscard]] bool IsKinematic() const { return kinematic; }
    // Becoming kinematic stops the body; becoming dynamic starts it at rest.
    void SetKinematic(bool value);
    [[nodiscard]] bool GetUseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    [[nodiscard]] float GetGravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    [[nodiscard]] float GetMass() const { return mass; }
    // Clamped to a small positive minimum.
    void SetMass(float value);
    // Linear damping, per second.
    [[nodiscard]] float GetDrag() const { return drag; }
    void SetDrag(float value);
    [[nodiscard]] float GetAngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    [[nodiscard]] bool GetFreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);

    // World units per second; z is always 0.
    [[nodiscard]] glm::vec3 GetVelocity() const;
    void SetVelocity(glm::vec3 value);
    // Radians per second about z, counter-clockwise positive.
    [[nodiscard]] float GetAngularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);

    // No effect on a kinematic body. z is ignored.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force) { AddTorque(torque.z, mode); }

    // Where the simulation has the body (the transform's position until it is simulated).
    [[nodiscard]] glm::vec3 GetPosition() const;
    [[nodiscard]] bool IsSimulated() const { return body != nullptr; }
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    friend class PhysicsBody;

    // Forgets motion that was waiting for the body to join.
    void ClearMotion();

    PhysicsBody* body = nullptr;
    bool kinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;

    // Motion asked for while not simulated; the body takes it when it joins (velocities) or
    // at its next step (forces, torques and angular impulses, which need its inertia).
    glm::vec2 velocity{0.0f};
    float angularVelocity = 0.0f;
    glm::vec2 pendingForce{0.0f};
    float pendingTorque = 0.0f;
    float pendingAngularAcceleration = 0.0f;
    float pendingAngularImpulse = 0.0f;
};
