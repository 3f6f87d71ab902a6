// The collect area's trigger volume: a falling piece that lands in it becomes collectable (layer
// "Lootable") and stops its fall timer; a piece that leaves it starts its one-second countdown.
// Acts only on bodies tagged "LootableBall", and only through Lootable. Tells a LootTray on the
// same object, if any, of every landing, so that the pieces lying there are kept across runs.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

class Collider;

class PoolAreaLayerSwapper : public Component {
public:
    // Part of the scene set-up; the behaviour does not read it.
    LayerMask lootable;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
