// A route as a polyline of world points: straight legs across strips at their heights and along
// links between them. Kept by value and refilled in place, so a path planned every frame does
// not allocate once it has grown to its length.
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

class NavPath {
public:
    struct Corner {
        glm::vec3 position{0.0f};
        // The link whose segment the leg ending at this corner walks; -1 when it crosses a strip.
        int link = -1;
        // Along the path from its first corner.
        float distance = 0.0f;
    };

    void Clear() { corners.clear(); }
    void Add(glm::vec3 position, int link = -1) {
        const float distance =
            corners.empty() ? 0.0f
                            : corners.back().distance + glm::distance(corners.back().position, position);
        corners.push_back({position, link, distance});
    }

    [[nodiscard]] const std::vector<Corner>& Corners() const { return corners; }
    [[nodiscard]] size_t Size() const { return corners.size(); }
    [[nodiscard]] bool Empty() const { return corners.empty(); }
    [[nodiscard]] const Corner& operator[](size_t i) const { return corners[i]; }
    [[nodiscard]] float Length() const { return corners.empty() ? 0.0f : corners.back().distance; }

private:
    std::vector<Corner> corners;
};
