// Stairs (or a lift) joining two strips of a NavArea: walked either way as the straight segment
// between its two ends, so an agent on it moves in all three axes.
#pragma once
#include <glm/glm.hpp>

struct NavLink {
    int fromStrip = -1;
    // On fromStrip in x and z; its height is the strip's, whatever y says.
    glm::vec3 from{0.0f};
    int toStrip = -1;
    // On toStrip in x and z; its height is the strip's.
    glm::vec3 to{0.0f};
    // Closed stairs are not walked; an agent already on them may still step off either end.
    bool walkable = true;
};
