// Base of the shapes that take part in physics. A collider on an object with an enabled
// Rigidbody moves with that body; without one it is static (it still follows its transform
// when code moves it). A trigger reports overlaps through OnTriggerEnter / OnTriggerExit on
// the components of both objects instead of pushing bodies apart.
//
// Fields are read at every physics step, so changing one takes effect at the next step. A
// collider joins the simulation when it becomes active and enabled and leaves it when it stops
// being so (object deactivated, returned to a pool, component disabled or destroyed). Leaving
// sends no trigger exit to anyone, like a mainstream engine; coming back starts from scratch and
// sends a fresh enter for whatever it overlaps then.
//
// As in Box2D, a pair only meets (collides or reports a trigger overlap) when at least one of
// the two bodies is dynamic: a kinematic body passing a static trigger reports nothing, and a
// body turning kinematic inside a static trigger gets an exit.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

class PhysicsBody;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec2 offset{0.0f};  // centre in the object's local x-y, scaled with it
    float friction = 0.4f;
    float bounciness = 0.0f;

    // The enabled Rigidbody on this object, if any.
    [[nodiscard]] Rigidbody* GetAttachedRigidbody() const;
    [[nodiscard]] bool IsSimulated() const { return body != nullptr; }
    // The shape the simulation builds for this collider at the given lossy scale.
    [[nodiscard]] ColliderShape WantedShape(glm::vec3 lossyScale) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The geometry: kind, center, radius or half extents, scaled.
    [[nodiscard]] virtual ColliderShape Geometry(glm::vec2 scale) const = 0;

private:
    friend class PhysicsScene;
    friend class PhysicsBody;
    friend class LayerContactFilter;
    friend class ContactRecorder;

    PhysicsBody* body = nullptr;
    int simulatedLayer = 0;   // the layer the contact filter last saw
    uint32_t simulation = 0;  // bumped each time the collider joins, so stale events are dropped
};
