// The base of every loot piece: how the ore spawner, the collect area and touch looting address a
// piece without knowing its kind. The base keeps plain flags and does nothing on its own; the ore
// loot piece (LootableOre) gives the operations their behaviour.
#pragma once
#include "engine/core/Component.h"

class LootableData;

class Lootable : public Component {
public:
    // The tag of a loot piece's own object.
    static constexpr const char* LOOTABLE_TAG = "LootableBall";
    // Layer of a piece lying in the collect area: the only one the player's sweep hits.
    static constexpr const char* LOOTABLE_LAYER = "Lootable";
    // Layer of a piece falling or flying.
    static constexpr const char* NON_INTERACTIVE_LAYER = "NonInteractive";

    // Loot values of this use of the piece; set by the spawner right after taking it from the
    // pool. Between the hand-out and that call it still holds the previous use's (null at first).
    [[nodiscard]] const LootableData* Data() const { return data; }
    void SetData(const LootableData* value) { data = value; }

    // True while a despawn countdown runs.
    [[nodiscard]] virtual bool IsDespawning() const { return isDespawningFlag; }
    virtual void SetIsDespawning(bool value) { isDespawningFlag = value; }
    // True once the player has collected the piece.
    [[nodiscard]] virtual bool IsLooted() const { return isLootedFlag; }
    virtual void SetIsLooted(bool value) { isLootedFlag = value; }

    // Dig layer of the ore node that threw the piece out; set by the spawner with Data.
    [[nodiscard]] int SpawnedLayer() const { return spawnedLayer; }
    void SetSpawnedLayer(int value) { spawnedLayer = value; }
    // Band (index into the dig manager's band list) of the ore node that threw the piece out;
    // set by the spawner with Data. -1: none, and the tray does not keep the piece.
    [[nodiscard]] int Band() const { return band; }
    void SetBand(int value) { band = value; }
    // True while the piece lies in the collect area (the tray): set when it lands there,
    // cleared when it leaves, is collected or goes back to the pool.
    [[nodiscard]] bool InTray() const { return inTray; }
    void SetInTray(bool value) { inTray = value; }

    // Launch: each time the piece is enabled.
    virtual void SpawnLoot() {}
    // The piece left the collect area.
    virtual void DespawnLootable() {}
    // The player's sweep hit the piece.
    virtual void Loot() {}

private:
    const LootableData* data = nullptr;
    bool isDespawningFlag = false;
    bool isLootedFlag = false;
    int spawnedLayer = 0;
    int band = -1;
    bool inTray = false;
};
