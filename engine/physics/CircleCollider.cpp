/*
 * Builds a disc that stays round under uneven scale.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>

ColliderShape CircleCollider::Geometry(glm::vec2 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.radius = radius * std::max(scale.x, scale.y);
    return s;
}
