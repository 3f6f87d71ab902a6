// One simulated body of the Box2D backend: the b2Body of a game object and a fixture for each
// of its simulated colliders. It keeps the object's transform and the body in step: before a
// physics step it picks up what code changed (transform moved, layer, collider fields, scale),
// after it it writes the body's pose back to the transform.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ForceMode.h"

class b2Body;
class b2Fixture;
class b2World;
class Collider;
class GameObject;
class Rigidbody;

class PhysicsBody {
public:
    PhysicsBody(b2World& world, GameObject& object);
    // Destroys the b2Body; contacts end through the world's listener.
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    [[nodiscard]] GameObject& Object() const { return object; }
    [[nodiscard]] b2Body* Body() const { return body; }
    [[nodiscard]] bool IsEmpty() const { return shapes.empty() && !rigidbody; }
    [[nodiscard]] Rigidbody* GetRigidbody() const { return rigidbody; }
    [[nodiscard]] std::vector<Collider*> Colliders() const;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // A null rigidbody makes the body static.
    void SetRigidbody(Rigidbody* rb);
    // Type, rotation lock, mass, damping and gravity from the rigidbody; stopMotion zeroes the
    // velocities (a change between kinematic and dynamic).
    void ApplySettings(bool stopMotion);

    [[nodiscard]] glm::vec2 GetPosition() const;
    [[nodiscard]] glm::vec2 GetVelocity() const;
    void SetVelocity(glm::vec2 v);
    [[nodiscard]] float GetAngularVelocity() const;
    void SetAngularVelocity(float w);
    void AddForce(glm::vec2 force, ForceMode mode);
    void AddTorque(float torque, ForceMode mode);
    [[nodiscard]] bool IsAwake() const;
    void SetAwake(bool awake);

    // Before a step of dt seconds (dt 0: an explicit sync outside the step, which teleports
    // kinematic bodies too). refilter forces the contact filter to look at every fixture again.
    void BeforeStep(float dt, bool refilter);
    void AfterStep();

private:
    struct Shape {
        Collider* collider;
        b2Fixture* fixture;
        ColliderShape built;
    };

    [[nodiscard]] bool IsDynamic() const;
    [[nodiscard]] bool IsKinematic() const;
    void BuildFixture(Shape& shape);
    void ReshapeFixture(Shape& shape, const ColliderShape& wanted);
    void RefreshMass();
    void TakePendingMotion();
    void ReadTransform();
    // Puts the body where it is: its fixtures' bounds are recomputed and the next step starts
    // by looking for new pairs.
    void Resync();
    // After a static or kinematic body jumps: bodies it left or reached must look again.
    void WakeNeighbours();

    b2World& world;
    GameObject& object;
    b2Body* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Shape> shapes;
    int layer = 0;

    // The transform as last read or written, to notice code moving it.
    glm::vec2 transformXY{0.0f};
    glm::quat transformRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float transformAngle = 0.0f;
    // The body as last synchronised, to notice the simulation moving it.
    glm::vec2 bodyXY{0.0f};
    float bodyAngle = 0.0f;

    // A kinematic body swept to where code put its transform, for one step.
    bool driven = false;
    glm::vec2 driveTarget{0.0f};
    float driveAngle = 0.0f;
    glm::vec2 ownVelocity{0.0f};
    float ownAngularVelocity = 0.0f;
};
