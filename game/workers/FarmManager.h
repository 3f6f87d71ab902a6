// The roster of the mine's workers: numbers every ore node and its worker from top left to
// bottom right, initialises them, owns the price / experience / speed curves, the skins and the
// maximum level, and tracks the last unlocked worker to reveal the next slot or the next dig.
// Init is called by DigManager at its start; it expects DigManager's underground root set.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"
#include "game/foundations/IncrementalEquation.h"

class Farmer;
class Material;
class Transform;

class FarmManager : public Component {
public:
    using IncrementalEquation = Marrowfen::Tools::MoreMaths::IncrementalEquation;

    [[nodiscard]] static FarmManager& Instance();

    [[nodiscard]] int LastUnlockedFarmer() const { return lastUnlockedFarmer; }

    std::vector<std::shared_ptr<Material>> farmerMaterials;
    int maxFarmerLevel = 10;
    IncrementalEquation xpToLevelUpEquation;
    IncrementalEquation costToBuyEquation;
    IncrementalEquation speedEquation;

    // Throws std::runtime_error when there are no materials to hand out.
    void Init();

    [[nodiscard]] int GetXPToLevelUp(int id, int currentLevel) const;
    [[nodiscard]] BigAmount CostToBuy(int id, int currentLevel) const;
    [[nodiscard]] float GetSpeed(int currentLevel) const;
    // Fixed by the number, not random: max(farmerId - 2, 0) modulo the material count.
    [[nodiscard]] std::shared_ptr<Material> GetRandomMaterial(int farmerId) const;
    [[nodiscard]] int MaxFarmerLevel() const { return maxFarmerLevel; }

    // Subscribed to every worker's OnUnlock; workers are bought in number order.
    void UpdateLastUnlockedFarmer();

    [[nodiscard]] const std::vector<Ref<Farmer>>& Farmers() const { return farmers; }
    [[nodiscard]] const std::vector<Ref<Transform>>& SortedFarmables() const { return sortedFarmables; }

private:
    int lastUnlockedFarmer = 1;
    std::vector<Ref<Transform>> sortedFarmables;
    std::vector<Ref<Farmer>> farmers;
};
