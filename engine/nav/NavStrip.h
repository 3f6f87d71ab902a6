// One walkable floor of a NavArea: a rectangle of the x-z plane at one height. Seen through
// the game's camera (looking along +z) a storey of a building is such a strip: a range of x at
// a height y, with some depth in z.
#pragma once

struct NavStrip {
    // The height of an agent's position while it stands on this floor.
    float y = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    // A floor that is not built yet is not walkable: no path starts, ends or passes on it.
    bool walkable = true;
};
