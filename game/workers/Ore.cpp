// What a hit and a completion mean on an ore node: effect, pay, floating text, loot piece.
#include "game/workers/Ore.h"

#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "game/feedback/GUIManager.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/loot/Lootable.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/ui/FarmerUI.h"
#include "game/ui/MoneyUI.h"
#include "game/world/DigManager.h"

namespace {
constexpr const char* HIT_TRIGGER = "Hit";
constexpr float HIT_EFFECT_LIFETIME = 1.5f;
constexpr float FLOATING_TEXT_TIME = 2.0f;
}  // namespace

// The band's effect, pay and loot are copied once here, so a later change to the band's values
// does not reach the pay of a node that has already started.
void Ore::Start() {
    ownerFarmerUi = GetComponentInParent<FarmerUI>();
    OnProgressMade.Subscribe(this, &Ore::OnOreHit);
    OnProgressCompleted.Subscribe(this, &Ore::OnOreFarmed);

    DigManager& mine = DigManager::Instance();
    const auto& bands = mine.GetWorldDigLayerData();
    // A negative index, one past the end and an empty entry are all refused before the band is
    // dereferenced below.
    if (layerSet < 0 || static_cast<size_t>(layerSet) >= bands.size() ||
        !bands[static_cast<size_t>(layerSet)])
        throw std::out_of_range("Ore '" + GetGameObject()->name + "': band " + std::to_string(layerSet) +
                                " does not exist (" + std::to_string(bands.size()) + " bands)");
    const FarmableLootableRange& band = *bands[static_cast<size_t>(layerSet)];
    vfxHitParticle = band.lootableVFX;
    lootableWrapper = mine.lootableWrapper;
    lootableTemplate = band.lootableTemplate;
    moneyPerHit = band.currencyOnFarm();
    lootData = band.data;

    anim = GetComponent<Animator>();
}

glm::vec3 Ore::PointAt(float heightFactor) const {
    const Transform* t = GetTransform();
    // The offset follows the node's own axes, so it turns with the node. Only the height is
    // scaled: an offset.y of 0.5 gives 0.5 for a hit effect and 1.0 for a loot piece, with the
    // same sideways shift.
    return t->GetPosition() + t->Right() * offset.x + t->Up() * (offset.y * heightFactor);
}

// Farmable::Progress raises this event on every hit, before any completion, so the completing hit
// also pays before its loot piece appears.
void Ore::OnOreHit() {
    if (vfxHitParticle) {
        // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
        GameObject* effect =
            ObjectPool::Take(*vfxHitParticle, PointAt(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ObjectPool::Return(effect, HIT_EFFECT_LIFETIME);
    }
    if (Animator* animator = anim.Get()) {
        animator->ResetTrigger(HIT_TRIGGER);
        animator->SetTrigger(HIT_TRIGGER);
    }
    // The wallet and the shown balance are credited by separate calls, which must receive the same
    // amount.
    Player::Instance().Money().AddMoney(moneyPerHit);
    MoneyUI::Instance().AddToDisplayedBalance(moneyPerHit);

    // The text floats over the worker's panel copy; without one (a panel not built yet) the hit
    // still pays, it just shows nothing.
    FarmerUI* panel = ownerFarmerUi.Get();
    Transform* spawn = panel ? panel->worldCanvasSpawn() : nullptr;
    // The child count is checked because the text is anchored to the first child.
    if (spawn && spawn->ChildCount() > 0)
        GUIManager::Instance().SpawnFloatingTextAtFarmable(moneyPerHit, spawn->GetChild(0),
                                                           FLOATING_TEXT_TIME);
}

void Ore::OnOreFarmed() {
    if (!lootableWrapper) throw std::runtime_error("Ore: DigManager has no lootableWrapper");
    GameObject* piece = ObjectPool::Take(*lootableWrapper, PointAt(2.0f), GetTransform()->GetRotation());
    // A pooled piece can be reused, so its data, layer and band are set on every take rather than
    // relied on from before.
    if (Lootable* loot = piece->GetComponent<Lootable>()) {
        loot->SetData(lootData);
        loot->SetSpawnedLayer(layerOwner);
        loot->SetBand(layerSet);
    }
    Transform* body = piece->GetTransform();
    // The look is optional; without a template the piece still appears and carries its loot data.
    if (lootableTemplate)
        ObjectPool::Take(*lootableTemplate, body->GetPosition(), body->GetRotation(), piece);
    // The scale is assigned, not multiplied, so a reused piece does not change size with each use.
    body->SetLocalScale(glm::vec3(LOOT_PIECE_SCALE));
}
