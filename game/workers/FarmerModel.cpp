// The miner model's strike event, gear table access and skin.
#include "game/workers/FarmerModel.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/Renderer.h"
#include "game/feedback/GameSound.h"

void FarmerModel::Init(std::shared_ptr<Material> mat) {
    Renderer* body = GetComponent<Renderer>();
    if (!body) body = GetComponentInChildren<Renderer>(true);
    smr = body;
    // A model without a renderer is accepted and simply goes without its skin.
    if (body) body->SetSharedMaterial(std::move(mat));
}

TemplateSlotPair FarmerModel::GetPairAtIndex(int index) const {
    // Callers pass level - 1, so level 0 arrives as -1. The sign is tested before the cast, which
    // would turn it into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= gearPerLevel.size())
        throw std::out_of_range("FarmerModel '" + GetGameObject()->name + "': no gear entry " +
                                std::to_string(index) + " (level " + std::to_string(index + 1) +
                                "); the table has " + std::to_string(gearPerLevel.size()) + " entries");
    return gearPerLevel[static_cast<size_t>(index)];
}

// Miner::Init subscribes the work step to this event, so each call is one hit on every node of
// that miner.
void FarmerModel::AnimEvent_OnRockHit() {
    GameSound::Play(SoundCue::Strike);
    OnRockHit.Raise();
}
