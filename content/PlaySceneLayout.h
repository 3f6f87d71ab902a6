// Where the play scene's art sits: one depth scale for every area, so the surface, the mine and
// whatever is added later stack the same way, and the mine's horizontal measures.
#pragma once

namespace PlaySceneLayout {
// Depths: larger is farther from the camera (which looks along +z from z = -10).
inline constexpr float Z_SKY = 30.0f;
inline constexpr float Z_ROCK = 10.0f;
inline constexpr float Z_SHAFT = 9.0f;
inline constexpr float Z_DECOR = 8.0f;
inline constexpr float Z_LEDGE = 6.0f;
inline constexpr float Z_COVER = 2.0f;
inline constexpr float Z_MINER = 0.0f;
inline constexpr float Z_PANEL = -0.5f;
inline constexpr float WORLD_HALF_WIDTH = 7.0f;  // wider than any portrait view (3:4 shows 6.75)
inline constexpr float WALL_X = 4.55f;
inline constexpr float SHAFT_HALF = 1.15f;
}  // namespace PlaySceneLayout
