// The highest built floor, the floors' states that follow from it, building and the choice of
// the surface button.
#include "game/world/SurfaceManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/customers/CrowdManager.h"
#include "game/foundations/SceneInstance.h"
#include "game/ui/BuildButton.h"
#include "game/ui/UpgradeButton.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceLayer.h"

// Turns one saved number, the highest built floor, into the state of every shop floor and of the
// build and upgrade buttons. Start loads that number, refreshes the floors and then picks the
// buttons; a build raises the number and runs the same refresh. The refresh also records the top
// built floor's shopkeeper, and the button choice, upgrade price and maximum check all read that
// record, so they are right only after a refresh.
SurfaceManager* SurfaceManager::Instance() { return SceneInstance<SurfaceManager>::Find(); }

SurfaceManager& SurfaceManager::Required() { return SceneInstance<SurfaceManager>::Get("SurfaceManager"); }

Shopkeeper* SurfaceManager::LastUnlockedShopkeeper() const { return lastUnlockedShopkeeper.Get(); }

Transform* SurfaceManager::Surface() const { return surface.Get(); }

void SurfaceManager::Start() {
    if (!surface) throw std::runtime_error("SurfaceManager has no surface root");
    sortedSurfaceLayers.clear();
    // The order of this list is the floor numbering: index 0 is floor 0, and saved values,
    // shopkeeper IDs and prices per floor all count by it.
    for (SurfaceLayer* layer : surface->GetGameObject()->GetComponentsInChildren<SurfaceLayer>(true))
        sortedSurfaceLayers.emplace_back(layer);

    // A value the floor list cannot hold would index past it at every refresh.
    const int stored = Preferences::GetInt(LAST_SURFACE_LAYER_KEY, 0);
    // Held to -1..2, where -1 means nothing is built: a stored 7 becomes 2 and a stored -4 becomes
    // -1. Start does not write the corrected value back; the next build saves over it.
    lastSurfaceLayerValue = stored < -1 ? -1 : (stored > LAST_LAYER_INDEX ? LAST_LAYER_INDEX : stored);
    if (lastSurfaceLayerValue != stored)
        Log::Warning(std::string(LAST_SURFACE_LAYER_KEY) + " holds " + std::to_string(stored) +
                     ", outside -1.." + std::to_string(LAST_LAYER_INDEX) + "; using " +
                     std::to_string(lastSurfaceLayerValue));

    // Runs parallel to sortedSurfaceLayers, so one index must mean the same floor in both.
    sortedSurfaceLayerTransforms.clear();
    for (const Ref<SurfaceLayer>& layer : sortedSurfaceLayers)
        sortedSurfaceLayerTransforms.emplace_back(layer->GetTransform());

    UpdateSurfaceLayers();
    InitializeButtons();
}

// Walks upwards, so the last built floor visited leaves its shopkeeper as the recorded one. With
// value 1 and three floors, 0 and 1 are initialised and shown, 0 loses its roof decoration and 2
// is hidden. With -1 the record is left untouched.
void SurfaceManager::UpdateSurfaceLayers() {
    const int count = static_cast<int>(sortedSurfaceLayerTransforms.size());
    for (int id = 0; id < count; ++id) {
        SurfaceLayer* layer = sortedSurfaceLayers[static_cast<size_t>(id)].Get();
        if (!layer) continue;
        if (lastSurfaceLayerValue == -1 || id > lastSurfaceLayerValue) {
            layer->HideLayer();
            continue;
        }
        Shopkeeper* keeper = layer->GetShopkeeper();
        if (!keeper)
            throw std::runtime_error("SurfaceManager: floor " + std::to_string(id) + " ('" +
                                     layer->GetGameObject()->name + "') has no shopkeeper");
        // Must come before ShowLayer, which picks the decorations by the level that Init restores.
        keeper->Init(id);
        layer->ShowLayer();
        if (id > 0)
            if (SurfaceLayer* below = sortedSurfaceLayers[static_cast<size_t>(id - 1)].Get())
                below->HideCeiling();
        lastUnlockedShopkeeperID = id;
        lastUnlockedShopkeeper = keeper;
    }
}

void SurfaceManager::InitializeButtons() {
    BuildButton& build = BuildButton::Instance();
    UpgradeButton& upgrade = UpgradeButton::Instance();
    // Tested first because a maxed shopkeeper on the top floor would otherwise fall through to the
    // branch that offers another build.
    if (ReachedMax()) {
        build.ShowMaxButton();
        upgrade.HideButton();
        return;
    }
    const Shopkeeper* keeper = LastUnlockedShopkeeper();
    if (keeper && keeper->CurrentLevel() != keeper->MaxLevel()) {
        build.HideButton();
        upgrade.ShowButton();
    } else {
        build.ShowButton();
        upgrade.HideButton();
    }
}

void SurfaceManager::BuildHigher() {
    const int previous = lastSurfaceLayerValue;
    ++lastSurfaceLayerValue;
    if (previous == -1)
        if (CrowdManager* crowd = GetScene().FindFirst<CrowdManager>()) crowd->InitializeCustomers();
    // Has to precede Unlock: the refresh initialises the new floor's shopkeeper and makes it the
    // recorded one, so Unlock would otherwise reach the floor below.
    UpdateSurfaceLayers();
    if (Shopkeeper* keeper = LastUnlockedShopkeeper()) keeper->Unlock();
    Preferences::SetInt(LAST_SURFACE_LAYER_KEY, lastSurfaceLayerValue);
    Haptics::Play(Haptics::Kind::Success);
    BuildButton::Instance().HideButton();
    UpgradeButton::Instance().ShowButton();
    // Raised last, so listeners find the floors, the saved value and the buttons already updated.
    OnSurfaceBuilt.Raise(lastSurfaceLayerValue);
}

void SurfaceManager::UpgradeLastShopkeeper() {
    if (Shopkeeper* keeper = LastUnlockedShopkeeper()) keeper->UpgradeButton();
}

// With nothing built (-1) this is level 0 of the curve; with floor 0 built it is level 1.
BigAmount SurfaceManager::GetCurrentBuildCost() const {
    return buildCostEquation.GetBigAmountValueAtLevel(lastSurfaceLayerValue + 1);
}

BigAmount SurfaceManager::GetCurrentUpgradeCost() const {
    const Shopkeeper* keeper = LastUnlockedShopkeeper();
    if (!keeper) return upgradeCostEquation.GetBigAmountValueAtLevel(0);
    // The ID is clamped before the cast because a negative one would become a huge index. With two
    // curves in the list, floor 1 uses the second and floor 2 falls back to upgradeCostEquation.
    const size_t floor = static_cast<size_t>(std::max(lastUnlockedShopkeeperID, 0));
    const IncrementalEquation& curve =
        floor < upgradeCostByFloor.size() ? upgradeCostByFloor[floor] : upgradeCostEquation;
    return curve.GetBigAmountValueAtLevel(keeper->CurrentLevel());
}

BigAmount SurfaceManager::GetCurrentUpgradeCost(int index) const {
    return upgradeCostEquation.GetBigAmountValueAtLevel(index);
}

bool SurfaceManager::ReachedMax() const {
    const Shopkeeper* keeper = LastUnlockedShopkeeper();
    return lastSurfaceLayerValue == LAST_LAYER_INDEX && keeper &&
           keeper->CurrentLevel() == keeper->MaxLevel();
}

float SurfaceManager::LastSurfaceLayerPosY() const {
    if (sortedSurfaceLayerTransforms.empty() || lastSurfaceLayerValue == -1) return 0.0f;
    const size_t index = static_cast<size_t>(lastSurfaceLayerValue);
    // The saved value may reach 2 even when the scene holds fewer floors, so it is checked against
    // the list too.
    if (index >= sortedSurfaceLayerTransforms.size()) return 0.0f;
    const Transform* t = sortedSurfaceLayerTransforms[index].Get();
    return t ? t->GetPosition().y : 0.0f;
}
