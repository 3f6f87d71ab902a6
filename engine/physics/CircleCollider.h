// A disc in the object's x-y plane. The radius scales with the larger of the object's x and y
// lossy scale.
#pragma once
#include "engine/physics/Collider.h"

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    [[nodiscard]] ColliderShape Geometry(glm::vec2 scale) const override;
};
