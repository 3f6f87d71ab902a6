// Landing in and leaving the collect area.
#include "game/loot/PoolAreaLayerSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/loot/LootTray.h"
#include "game/loot/Lootable.h"

void PoolAreaLayerSwapper::OnTriggerEnter(Collider& other) {
    GameObject* piece = other.GetGameObject();
    if (!piece->CompareTag(Lootable::LOOTABLE_TAG)) return;
    const int lootableLayer = Layers::NameToLayer(Lootable::LOOTABLE_LAYER);
    if (piece->layer != Layers::NameToLayer(Lootable::NON_INTERACTIVE_LAYER) && piece->layer != lootableLayer)
        return;
    Lootable* loot = piece->GetComponent<Lootable>();
    // A piece flying to the counter passes through the area untouched.
    if (!loot || loot->IsLooted()) return;
    if (lootableLayer >= 0) piece->layer = lootableLayer;
    // For an ore piece this also ends its fall timer and any countdown outside the area.
    loot->SetIsDespawning(false);
    loot->SetInTray(true);
    if (LootTray* tray = GetComponent<LootTray>()) tray->Landed(*loot);
}

void PoolAreaLayerSwapper::OnTriggerExit(Collider& other) {
    GameObject* piece = other.GetGameObject();
    if (!piece->CompareTag(Lootable::LOOTABLE_TAG)) return;
    // The piece stays "Lootable" outside: it can still be swept until its countdown ends.
    if (Lootable* loot = piece->GetComponent<Lootable>()) {
        loot->SetInTray(false);
        loot->DespawnLootable();
    }
}
