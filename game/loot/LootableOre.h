// The ore loot piece: springs out of a mined-out ore node, falls down the shaft into the collect
// area, lies there until swept, then flies in two cubic legs to the loot-combo counter and pays
// its money (wallet and combo counter) and experience. A piece that misses the collect area in
// time, or stays out of it for over a second, disappears with a puff. Pooled: every hand-out
// enables it (and launches it), every return disables it.
//
// Expects on its own object a Rigidbody, a collider, a TrailRenderer and the tag "LootableBall";
// its first child is the band's model, placed by the spawner. Expects DigManager and LootComboUI
// in the scene whenever it is handed out, and Player when a flight ends.
//
// The collect effect is taken from Data's collectibleVFX when the piece is collected (Loot),
// not only at the object's first start: a pooled piece reused for another band shows that
// band's effect. The spawner sets Data right after the hand-out, so it is always current by
// the time the piece can be swept.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/loot/Lootable.h"

class Rigidbody;
class TrailRenderer;
class Transform;
struct Template;

class LootableOre : public Lootable {
public:
    static constexpr float LOOT_PARTICLE_LIFETIME = 0.25f;
    static constexpr float LOOTED_PARTICLE_LIFETIME = 1.0f;
    static constexpr float DESPAWN_PARTICLE_LIFETIME = 2.0f;
    static constexpr float COLLECTIBLE_PARTICLE_LIFETIME = 5.0f;
    // Seconds a piece may stay outside the collect area before it disappears.
    static constexpr float OUTSIDE_AREA_LIFETIME = 1.0f;

    // Burst at the moment of collection.
    const Template* lootParticle = nullptr;
    // Burst where the flight ends.
    const Template* lootedParticle = nullptr;
    // Puff of a piece that disappears uncollected.
    const Template* despawnParticle = nullptr;
    // Collect effect, from Data's collectibleVFX.
    const Template* collectibleOreParticle = nullptr;
    // Extra fall seconds per dig layer between the ore's layer and the deepest dug layer.
    float extraTimeBetweenLayers = 0.25f;
    // Fall seconds of a piece thrown out on the deepest dug layer.
    float lowestFarmableDespawnTimer = 0.0f;
    // Horizontal launch speed.
    float speedX = 0.0f;
    // Upward launch speed.
    float speedY = 0.0f;
    // Curve parameter per second of each flight leg.
    float flySpeed = 0.0f;
    // End of the flight relative to the counter; x is also the half-width of a random spread.
    glm::vec3 offset{0.0f};

    // Reading gives the countdown flag; writing stores it and marks the piece as having
    // reached the bottom, whatever is written (the collect area writes false on entry).
    [[nodiscard]] bool IsDespawning() const override { return isDespawning; }
    void SetIsDespawning(bool value) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SpawnLoot() override;
    void DespawnLootable() override;
    void Loot() override;

    // Run-time state, read-only.
    [[nodiscard]] int LastDugLayerAtSpawn() const { return lastDugLayer; }
    [[nodiscard]] bool HasReachedBottom() const { return hasReachedBottom; }
    [[nodiscard]] glm::vec2 ForceOffset() const { return forceOffset; }
    // Seconds the fall timer allows this piece: lowestFarmableDespawnTimer plus
    // extraTimeBetweenLayers for each layer between SpawnedLayer and the deepest dug layer.
    [[nodiscard]] float FallTimeLimit() const;

private:
    Routine DespawnAfterSpawn();
    Routine DespawnCounter();
    Routine FlyToCanvas();
    void DespawnLoot();
    void SetLayerByName(const char* layerName);
    static void ShowEffect(const Template* effect, glm::vec3 position, float lifetime);

    int lastDugLayer = 0;
    bool isDespawning = false;
    bool hasReachedBottom = false;
    glm::vec2 forceOffset{1.0f, 0.0f};
    Ref<Rigidbody> rb;
    Ref<Transform> lootComboTextField;
    Ref<TrailRenderer> trail;
};
