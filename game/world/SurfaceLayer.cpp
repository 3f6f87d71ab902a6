// A floor's visibility and its decorations by shopkeeper level.
#include "game/world/SurfaceLayer.h"

#include "engine/core/GameObject.h"
#include "game/world/Shopkeeper.h"

// Switches a floor and its decorations by the shopkeeper's level. The level is read afresh on each
// call, so it must be changed before UpdateLevelUnlocks runs.
Shopkeeper* SurfaceLayer::GetShopkeeper() const { return myShopkeeper.Get(); }

int SurfaceLayer::GetCurrentLevel() const {
    const Shopkeeper* keeper = myShopkeeper.Get();
    return keeper ? keeper->CurrentLevel() : 0;
}

void SurfaceLayer::ShowLayer() {
    GetGameObject()->SetActive(true);
    UpdateLevelUnlocks();
}

void SurfaceLayer::UpdateLevelUnlocks() {
    const int level = GetCurrentLevel();
    // Level 3 shows indices 0 to 2. The index is cast to int because level 0 gives -1, which an
    // unsigned comparison would turn into a huge number and show everything.
    for (size_t i = 0; i < levelUnlocks.size(); ++i)
        if (GameObject* decoration = levelUnlocks[i].Get())
            decoration->SetActive(level - 1 >= static_cast<int>(i));
}

void SurfaceLayer::HideLayer() {
    const int level = GetCurrentLevel();
    for (size_t j = 0; j < levelUnlocks.size() && static_cast<int>(j) + 1 < level; ++j)
        if (GameObject* decoration = levelUnlocks[j].Get()) decoration->SetActive(false);
    GetGameObject()->SetActive(false);
}

void SurfaceLayer::HideCeiling() {
    if (GameObject* roof = ceilingProps.Get()) roof->SetActive(false);
}
