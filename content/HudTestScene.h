// A small scene for looking at the HUD on its own: the player object, a main camera over a
// strip of ground, and an overlay canvas with the balance counter, the loot combo counter and
// the level bar (label, fill bar, level-up button bound to PlayerXP::LevelUp). Values come
// from the design data (starting money, experience curve, combo buffer, colours).
#pragma once
#include <memory>

struct Design;
class Scene;

class HudTestScene {
public:
    // Object names, for tests and tools that look the widgets up.
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* BALANCE = "Balance Text";
    static constexpr const char* COMBO = "Loot Combo Text";
    static constexpr const char* LEVEL = "Level Text";
    static constexpr const char* XP_FILL = "XP Fill";
    static constexpr const char* LEVEL_UP_BUTTON = "Level Up Button";

    // The scene, built in one batch: Player has restored its state from the preferences store
    // by the time this returns. `design` is read only while building.
    [[nodiscard]] static std::unique_ptr<Scene> Build(const Design& design);
};
