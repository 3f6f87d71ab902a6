// Numbering and initialisation of the mine's workers, and the curves they are priced from.
#include "game/workers/FarmManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "game/foundations/SceneInstance.h"
#include "game/foundations/Sorter.h"
#include "game/foundations/StoredInt.h"
#include "game/ui/DigButton.h"
#include "game/workers/Farmable.h"
#include "game/workers/Farmer.h"
#include "game/world/DigLayer.h"
#include "game/world/DigManager.h"

FarmManager& FarmManager::Instance() { return SceneInstance<FarmManager>::Get("FarmManager"); }

// Order matters here: the skins and the root are checked first, then the nodes are sorted, and
// only then is each node initialised, followed by its worker. A failed check throws before a
// number is handed out.
void FarmManager::Init() {
    // Every worker's Init asks for a skin; refuse here rather than divide by zero there.
    if (farmerMaterials.empty())
        throw std::runtime_error("FarmManager has no farmerMaterials: every worker needs a skin");

    lastUnlockedFarmer = 1;
    Transform* root = DigManager::Instance().Underground();
    if (!root) throw std::runtime_error("FarmManager: DigManager has no underground root");

    std::vector<Transform*> transforms;
    for (Farmable* node : root->GetGameObject()->GetComponentsInChildren<Farmable>(true))
        transforms.push_back(node->GetTransform());
    // The position in this sorted list becomes the number of node and worker, and both save under
    // that number. Moving, adding or removing a node in the scene can therefore attach stored
    // progress to a different worker.
    Sorter::SortFromTopLeftToBottomRight(transforms);

    sortedFarmables.assign(transforms.begin(), transforms.end());
    farmers.assign(transforms.size(), Ref<Farmer>());
    for (size_t i = 0; i < transforms.size(); ++i) {
        const int number = static_cast<int>(i);
        Farmable* node = transforms[i]->GetGameObject()->GetComponent<Farmable>();
        Transform* parent = transforms[i]->GetParent();
        Farmer* worker = parent ? parent->GetGameObject()->GetComponent<Farmer>() : nullptr;
        if (!worker)
            throw std::runtime_error("FarmManager: ore node '" + transforms[i]->GetGameObject()->name +
                                     "' has no worker on its parent");
        farmers[i] = worker;
        node->Init(number);
        worker->Init(number);
        worker->OnUnlock.Subscribe(this, &FarmManager::UpdateLastUnlockedFarmer);
        // Init restores the unlock flag without raising OnUnlock, so the count is taken from the
        // flag here. Numbers ascend, so the highest unlocked one remains; with none unlocked the 1
        // set above stays.
        if (worker->IsUnlocked()) lastUnlockedFarmer = number;
    }
}

int FarmManager::GetXPToLevelUp(int id, int currentLevel) const {
    // Number and level are steps on one curve: worker 3 at level 2 needs as much as worker 5 at
    // level 0. The sum is made in 64 bits so it cannot overflow before Saturate.
    return xpToLevelUpEquation.GetIntValueAtLevel(StoredInt::Saturate(std::int64_t{id} + currentLevel));
}

BigAmount FarmManager::CostToBuy(int id, int currentLevel) const {
    // The id arrives already shifted by Farmer::GetCost, unlike the one for experience.
    return costToBuyEquation.GetBigAmountValueAtLevel(StoredInt::Saturate(std::int64_t{id} + currentLevel));
}

float FarmManager::GetSpeed(int currentLevel) const {
    return speedEquation.GetFloatValueAtLevel(currentLevel);
}

std::shared_ptr<Material> FarmManager::GetRandomMaterial(int farmerId) const {
    if (farmerMaterials.empty()) throw std::runtime_error("FarmManager has no farmerMaterials");
    // Numbers 0, 1 and 2 share the first skin; with four materials, number 7 gets index 5 % 4 = 1.
    // Without the max, a negative value would wrap to a huge size_t.
    const size_t index = static_cast<size_t>(std::max(farmerId - 2, 0)) % farmerMaterials.size();
    return farmerMaterials[index];
}

// The event does not say who raised it, so the next number in order is taken to be the bought
// worker.
void FarmManager::UpdateLastUnlockedFarmer() {
    ++lastUnlockedFarmer;
    const size_t index = static_cast<size_t>(lastUnlockedFarmer);
    Farmer* bought = index < farmers.size() ? farmers[index].Get() : nullptr;
    if (bought) bought->OnUnlock.Unsubscribe(this, &FarmManager::UpdateLastUnlockedFarmer);
    // Going from 1 to 2 opens the right-hand slot for worker 3; going from 2 to 3 offers the next
    // dig instead.
    if (lastUnlockedFarmer % 2 == 0) {
        // The first worker of a layer: its layer's second slot becomes buyable.
        DigLayer* layer = bought ? bought->GetComponentInParent<DigLayer>() : nullptr;
        if (layer && layer->rightSide) layer->rightSide->SetActive(true);
    } else if (!DigManager::Instance().ReachedMax()) {
        DigButton::Instance().ShowButton();
    }
}
