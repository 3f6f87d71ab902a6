// What the simulation builds for one collider: its shape in the body's frame (offset and
// extents already scaled by the object's lossy scale) and its surface. Comparing the one built
// with the one wanted tells the simulation when to rebuild.
#pragma once
#include <glm/glm.hpp>

struct ColliderShape {
    enum class Kind { Circle, Box };

    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};
    float radius = 0.5f;          // circles
    glm::vec2 halfExtents{0.5f};  // boxes
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};
