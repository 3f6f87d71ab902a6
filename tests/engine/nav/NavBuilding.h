// Test buildings for the nav tests: storeys as strips at FLOOR_HEIGHT apart, joined by stairs,
// and a measure of how far a point strays from a path.
#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <limits>

#include "engine/nav/NavArea.h"

namespace navtest {

constexpr float FLOOR_HEIGHT = 3.4f;
constexpr float HALF_WIDTH = 6.0f;
constexpr float DEPTH = 2.0f;

inline float FloorY(int floor) { return FLOOR_HEIGHT * static_cast<float>(floor); }
inline glm::vec3 On(int floor, float x, float z = 1.0f) { return {x, FloorY(floor), z}; }

// A storey: x in [-6, 6], z in [0, 2].
inline int AddFloor(NavArea& area, int floor) {
    return area.AddStrip(
        {.y = FloorY(floor), .minX = -HALF_WIDTH, .maxX = HALF_WIDTH, .minZ = 0.0f, .maxZ = DEPTH});
}

// Three storeys; stairs 0 climb from the right of floor 0 to floor 1, stairs 1 from the left
// of floor 1 to floor 2, so a walk from the ground to the top zig-zags.
struct ThreeFloors {
    explicit ThreeFloors(NavArea& area) {
        for (int i = 0; i < 3; ++i) floor[i] = AddFloor(area, i);
        stairs[0] = area.AddLink(
            {.fromStrip = floor[0], .from = On(0, 5.0f, 1.5f), .toStrip = floor[1], .to = On(1, 2.0f, 1.5f)});
        stairs[1] = area.AddLink({.fromStrip = floor[1],
                                  .from = On(1, -5.0f, 1.5f),
                                  .toStrip = floor[2],
                                  .to = On(2, -2.0f, 1.5f)});
    }
    int floor[3] = {};
    int stairs[2] = {};
};

inline float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

// How far p is from the nearest leg of the polyline.
inline float DistanceToPath(glm::vec3 p, const NavPath& path) {
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 1; i < path.Size(); ++i)
        best = std::min(best, DistanceToSegment(p, path[i - 1].position, path[i].position));
    return best;
}

// The length of the path from p, on it, to its end.
inline float LeftAlongPath(glm::vec3 p, const NavPath& path) {
    size_t leg = 1;
    for (size_t i = 1; i < path.Size(); ++i)
        if (DistanceToSegment(p, path[i - 1].position, path[i].position) <
            DistanceToSegment(p, path[leg - 1].position, path[leg].position))
            leg = i;
    return glm::distance(p, path[leg].position) + path.Length() - path[leg].distance;
}

}  // namespace navtest
