// The three states of a dig layer, and the banding and modelling of its ore nodes.
#include "game/world/DigLayer.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"
#include "game/workers/Ore.h"
#include "game/world/DigManager.h"

namespace {
Farmer* WorkerOf(const Ref<GameObject>& side) {
    return side ? side->GetComponentInChildren<Farmer>(true) : nullptr;
}

void Show(const Ref<GameObject>& part, bool visible) {
    if (part) part->SetActive(visible);
}
}  // namespace

void DigLayer::Dig(int layerIndex) {
    Farmer* left = WorkerOf(leftSide);
    Farmer* right = WorkerOf(rightSide);
    const int nextToBuy = FarmManager::Instance().LastUnlockedFarmer() + 1;
    // Layer 1's left slot is always on offer, so a new game has something to buy.
    Show(leftSide, layerIndex == 1 || (left && (left->IsUnlocked() || left->ID() == nextToBuy)));
    Show(rightSide, right && (right->IsUnlocked() || right->ID() == nextToBuy));
    Show(digSection, false);

    const std::vector<const FarmableLootableRange*>& bands = DigManager::Instance().GetWorldDigLayerData();
    if (bands.empty()) return;
    int bandIndex = -1;
    for (size_t b = 0; b < bands.size(); ++b) {
        if (bands[b] && bands[b]->layerRange.y >= layerIndex) {
            bandIndex = static_cast<int>(b);
            break;
        }
    }
    const std::vector<Ore*> nodes = GetGameObject()->GetComponentsInChildren<Ore>(true);
    for (Ore* node : nodes) {
        node->layerOwner = layerIndex;
        if (bandIndex >= 0) node->layerSet = bandIndex;
    }

    // Every dig refreshes every layer; only the first Dig of a run places the node models.
    if (modelsPlaced) return;
    modelsPlaced = true;
    if (bandIndex < 0) return;
    const Template* model = bands[static_cast<size_t>(bandIndex)]->farmableTemplate;
    if (!model) return;
    for (Ore* node : nodes) {
        Transform* t = node->GetTransform();
        ObjectPool::Take(*model, t->GetPosition(), t->GetRotation(), node->GetGameObject());
    }
}

void DigLayer::DigNoSides() {
    Show(leftSide, false);
    Show(rightSide, false);
    Show(digSection, false);
}

void DigLayer::Cover() {
    Show(leftSide, false);
    Show(rightSide, false);
    Show(digSection, true);
}

void DigLayer::UnlockSide(bool isRight) { Show(isRight ? rightSide : leftSide, true); }
