// The building above the mine: the ordered list of shop floors, the highest built floor with its
// saved value, the build and upgrade price curves, and which of the two surface buttons is on
// offer. Its start initialises every built floor's shopkeeper, so it starts after DigManager
// (the roster's curves) and before the diner's seating and the buttons' first draw.
// Expects in the scene when it starts: the floors (SurfaceLayer) under `surface`, BuildButton and
// UpgradeButton.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"
#include "game/foundations/IncrementalEquation.h"

class Shopkeeper;
class SurfaceLayer;
class Transform;

class SurfaceManager : public Component {
public:
    using IncrementalEquation = Marrowfen::Tools::MoreMaths::IncrementalEquation;

    // Index of the highest floor that can be built: three floors, 0 to 2.
    static constexpr int LAST_LAYER_INDEX = 2;
    static constexpr const char* LAST_SURFACE_LAYER_KEY = "LAST_SURFACE_LAYER";

    // The scene's surface manager, or nullptr (without a message) when the scene has none.
    [[nodiscard]] static SurfaceManager* Instance();
    // For its users that cannot work without it: throws "SurfaceManager is missing!".
    [[nodiscard]] static SurfaceManager& Required();

    // The shopkeeper whose OnCustomerServed the diner's customers raise.
    Ref<Shopkeeper> FirstShopKeeper;
    // Raised after each build with the new highest built floor.
    Event<int> OnSurfaceBuilt;

    // Designer values. No operation reads startingSurfaceLayer.
    int startingSurfaceLayer = 0;
    Ref<Transform> surface;
    IncrementalEquation buildCostEquation;
    IncrementalEquation upgradeCostEquation;
    // When not empty, floor f's shopkeeper pays upgradeCostByFloor[f] instead of
    // upgradeCostEquation (a floor past the list's end pays upgradeCostEquation).
    std::vector<IncrementalEquation> upgradeCostByFloor;

    void Start() override;

    // Builds the next floor. Its caller, the build button, has already spent the price.
    void BuildHigher();
    // One upgrade of the top floor's shopkeeper. The upgrade button has already spent the price.
    void UpgradeLastShopkeeper();

    // The build curve at lastSurfaceLayer + 1.
    [[nodiscard]] BigAmount GetCurrentBuildCost() const;
    // The top floor's upgrade curve at its shopkeeper's level (level 0 of upgradeCostEquation
    // when there is none).
    [[nodiscard]] BigAmount GetCurrentUpgradeCost() const;
    // upgradeCostEquation at level index.
    [[nodiscard]] BigAmount GetCurrentUpgradeCost(int index) const;

    // Highest built floor; -1: none.
    [[nodiscard]] int lastSurfaceLayer() const { return lastSurfaceLayerValue; }
    [[nodiscard]] int LastUnlockedShopkeeperID() const { return lastUnlockedShopkeeperID; }
    [[nodiscard]] Shopkeeper* LastUnlockedShopkeeper() const;
    [[nodiscard]] Transform* Surface() const;
    [[nodiscard]] const std::vector<Ref<SurfaceLayer>>& SortedLayers() const { return sortedSurfaceLayers; }
    // The top floor is built and its shopkeeper at its maximum level.
    [[nodiscard]] bool ReachedMax() const;
    // World y of the highest built floor; 0 without floors or with none built.
    [[nodiscard]] float LastSurfaceLayerPosY() const;

private:
    void UpdateSurfaceLayers();
    void InitializeButtons();

    std::vector<Ref<Transform>> sortedSurfaceLayerTransforms;
    std::vector<Ref<SurfaceLayer>> sortedSurfaceLayers;
    int lastSurfaceLayerValue = 0;
    int lastUnlockedShopkeeperID = 0;
    Ref<Shopkeeper> lastUnlockedShopkeeper;
};
