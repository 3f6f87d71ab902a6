/*
 * Builds a box shape's scaled half extents, dropping any minus sign in size.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

ColliderShape BoxCollider::Geometry(glm::vec2 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size) * scale * 0.5f;
    return s;
}
