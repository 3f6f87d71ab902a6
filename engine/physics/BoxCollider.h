// An axis-aligned (in the object's frame) rectangle; it turns with the object about z.
#pragma once
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    glm::vec2 size{1.0f};

protected:
    [[nodiscard]] ColliderShape Geometry(glm::vec2 scale) const override;
};
