// The deepest dug layer, the layer states that follow from it, and the dig itself.
#include "game/world/DigManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Preferences.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/SceneInstance.h"
#include "game/loot/LootTray.h"
#include "game/ui/DigButton.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"
#include "game/world/DigLayer.h"

namespace {
// Derives the whole state of the mine from one number, the deepest dug layer. Start lists the
// layers, restores that number from the preferences, then moves the collect section, sets every
// layer's state and decides whether the dig button shows. DigDeeper raises the number and runs the
// same two updates before it saves the result and raises OnLayerDug. The updates use positions in
// digLayers as layer indices, so the order of that list decides which layer is dug, open or
// covered.
constexpr float DIG_EFFECT_LIFETIME = 2.0f;
}

DigManager& DigManager::Instance() { return SceneInstance<DigManager>::Get("DigManager"); }

void DigManager::Start() {
    if (!collectSection) throw std::runtime_error("DigManager has no collectSection");
    underground = collectSection->GetParent();
    if (!underground)
        throw std::runtime_error("DigManager: collectSection has no parent (the underground root)");

    // Numbers and restores every worker and node before any layer reads their state.
    FarmManager::Instance().Init();

    // A layer's position in this list is its index from here on, with 0 as the layer that never
    // shows sides.
    digLayers.clear();
    for (DigLayer* layer : underground->GetGameObject()->GetComponentsInChildren<DigLayer>(false))
        digLayers.emplace_back(layer);

    const int stored = Preferences::GetInt(LAST_DUG_LAYER_KEY, 1);
    // A stored 0 becomes 1 and a stored 14 becomes 9. The upper bound also keeps lastDugLayer + 2
    // at 11 or less, so twelve layers satisfy UpdateCollectPosition for every restored value.
    lastDugLayer = stored < 1 ? 1 : (stored > LAST_LAYER_INDEX ? LAST_LAYER_INDEX : stored);
    if (lastDugLayer != stored)
        Log::Warning(std::string(LAST_DUG_LAYER_KEY) + " holds " + std::to_string(stored) + ", outside 1.." +
                     std::to_string(LAST_LAYER_INDEX) + "; using " + std::to_string(lastDugLayer));

    UpdateCollectPosition();
    UpdateDigLayers();
    UpdateDigButtonAtStart();
}

void DigManager::UpdateDigButtonAtStart() {
    DigButton& digButton = DigButton::Instance();
    if (ReachedMax()) {
        digButton.HideButton();
        return;
    }
    // Starting from true means that a layer without workers, or a missing one, does not hold back
    // the button. One locked worker on the deepest dug layer is enough to hide it.
    bool allUnlocked = true;
    const size_t index = static_cast<size_t>(lastDugLayer);
    if (index < digLayers.size() && digLayers[index]) {
        for (Farmer* worker : digLayers[index]->GetGameObject()->GetComponentsInChildren<Farmer>(true))
            allUnlocked = allUnlocked && worker->IsUnlocked();
    }
    if (allUnlocked)
        digButton.ShowButton();
    else
        digButton.HideButton();
}

void DigManager::UpdateCollectPosition() {
    // The collect section sits on the lower of the two open layers beneath the deepest dug one:
    // with lastDugLayer 3 that is layer 5.
    const size_t index = static_cast<size_t>(lastDugLayer + 2);
    if (index >= digLayers.size() || !digLayers[index])
        throw std::runtime_error("DigManager: layer " + std::to_string(index) +
                                 " for the collect section is missing (" + std::to_string(digLayers.size()) +
                                 " layers)");
    // The old position has to be read before the move, because the tray needs the distance
    // travelled: from y -10 to y -14 its lying pieces get an offset of -4.
    const glm::vec3 from = collectSection->GetPosition();
    const glm::vec3 to = digLayers[index]->GetTransform()->GetPosition();
    collectSection->SetPosition(to);
    if (LootTray* tray = collectSection->GetGameObject()->GetComponentInChildren<LootTray>())
        tray->MoveLying(to - from);
}

// With lastDugLayer 3, layers 1 to 3 are dug, 0, 4 and 5 are open without sides, and 6 onwards are
// covered. Layers dug earlier are refreshed too, because their sides depend on which worker is
// next to buy.
void DigManager::UpdateDigLayers() {
    const int count = static_cast<int>(digLayers.size());
    for (int i = 0; i < count; ++i) {
        DigLayer* layer = digLayers[static_cast<size_t>(i)].Get();
        if (!layer) continue;
        // This test must come first: lastDugLayer is at least 1, so layer 0 would otherwise fall
        // into a Dig branch.
        if (i == 0)
            layer->DigNoSides();
        else if (i == lastDugLayer)
            layer->Dig(i);
        else if (i == lastDugLayer + 1 || i == lastDugLayer + 2)
            layer->DigNoSides();
        else if (i < lastDugLayer)
            layer->Dig(i);
        else
            layer->Cover();
        layer->SetThisLayerIndex(i);
    }
}

void DigManager::DigDeeper() {
    // Both updates below read the new value, so the increment precedes them.
    ++lastDugLayer;
    UpdateCollectPosition();
    UpdateDigLayers();
    // The collect section has already moved, so the effect plays at its new place.
    if (digEffect) {
        GameObject* effect = ObjectPool::Take(*digEffect, collectSection->GetPosition() + digEffectOffset,
                                              ObjectPool::TemplateRotation(*digEffect));
        ObjectPool::Return(effect, DIG_EFFECT_LIFETIME);
    }
    Haptics::Play(Haptics::Kind::Success);
    GameSound::Play(SoundCue::Dig);
    // The new depth is stored before listeners hear of it.
    Preferences::SetInt(LAST_DUG_LAYER_KEY, lastDugLayer);
    OnLayerDug.Raise(lastDugLayer);
}

BigAmount DigManager::GetCurrentDigCost() const {
    // The price curve starts at level 0 for the first dig: lastDugLayer 1 reads level 0,
    // lastDugLayer 4 reads level 3.
    return digCostEquation.GetBigAmountValueAtLevel(lastDugLayer - 1);
}

float DigManager::LastDugLayerPosY() const {
    if (digLayers.empty()) return 0.0f;
    const size_t index = static_cast<size_t>(lastDugLayer + 1);
    if (index >= digLayers.size() || !digLayers[index]) return 0.0f;
    return digLayers[index]->GetTransform()->GetPosition().y;
}
