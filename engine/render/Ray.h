// A half-line in world space: what a camera casts through a screen point.
#pragma once
#include <glm/glm.hpp>

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
