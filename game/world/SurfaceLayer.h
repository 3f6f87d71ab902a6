// One floor of the building: shows or hides the floor, its roof and the decorations that its
// shopkeeper's levels have earned. SurfaceManager drives it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Shopkeeper;

class SurfaceLayer : public Component {
public:
    // Shown one by one as the shopkeeper gains levels: level n shows the first n.
    std::vector<Ref<GameObject>> levelUnlocks;
    // The roof decoration, hidden once a floor stands on top.
    Ref<GameObject> ceilingProps;
    Ref<Shopkeeper> myShopkeeper;

    [[nodiscard]] Shopkeeper* GetShopkeeper() const;

    // Activates the floor, then shows its decorations by level.
    void ShowLayer();
    // Hides the decorations the level had shown, then deactivates the floor.
    void HideLayer();
    void UpdateLevelUnlocks();
    void HideCeiling();
    // The shopkeeper's current level; 0 without one.
    [[nodiscard]] int GetCurrentLevel() const;
};
