// The ore loot piece's life: launch, fall timer, collect area countdown, flight and pay-out.
#include "game/loot/LootableOre.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routines/EndOfFrame.h"
#include "engine/routines/NextFrame.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/MoreMaths.h"
#include "game/loot/LootableData.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/ui/LootComboUI.h"
#include "game/world/DigManager.h"

using Marrowfen::Tools::MoreMaths::MoreMaths;

namespace {
// Drives a pooled piece through its life with routines that watch shared flags. Enabling resets
// the flags, launches the piece and starts the fall timer; landing ends that timer, and leaving
// the tray starts a shorter countdown. Loot sets the looted flag, which makes both timers quit,
// and hands the piece to FlyToCanvas, which pays at the end of the flight. Each of these endings
// goes through DespawnLoot, which returns the model and then the piece to their pools.
const glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};
// Offsets of the two bursts from the piece, toward and away from the camera.
const glm::vec3 LOOT_PARTICLE_OFFSET{0.0f, 0.0f, -2.0f};
const glm::vec3 LOOTED_PARTICLE_OFFSET{0.0f, 0.0f, 5.0f};
// Shape of the flight's first leg: up a little and out toward the camera, through a dip.
constexpr float FIRST_LEG_RISE = 2.5f;
constexpr float FIRST_LEG_DEPTH = 5.0f;
constexpr float FIRST_LEG_DIP_1 = 10.0f;
constexpr float FIRST_LEG_DIP_2 = 2.5f;
// Second leg: the inner control points lifted, and pushed away by a random depth.
constexpr float SECOND_LEG_LIFT_1 = 1.0f;
constexpr float SECOND_LEG_LIFT_2 = 3.5f;
constexpr float SECOND_LEG_DEPTH_1 = 5.0f;
constexpr float SECOND_LEG_DEPTH_2 = 2.0f;
}  // namespace

void LootableOre::SetIsDespawning(bool value) {
    isDespawning = value;
    // DespawnAfterSpawn stops at its next check because of this. Writing false also cancels a
    // running DespawnCounter.
    hasReachedBottom = true;
}

float LootableOre::FallTimeLimit() const {
    // With a base of 2 s and 0.25 s per layer, a piece from layer 3 with layer 7 deepest gets 2 +
    // 0.25 * 4 = 3 s. The deepest layer is the one noted on enabling, so a dig during the fall
    // doesn't extend it.
    return lowestFarmableDespawnTimer +
           extraTimeBetweenLayers * static_cast<float>(lastDugLayer - SpawnedLayer());
}

void LootableOre::Start() {
    rb = GetComponent<Rigidbody>();
    lootComboTextField = LootComboUI::Instance().WorldAnchor();
    trail = GetComponent<TrailRenderer>();
    if (const LootableData* data = Data()) collectibleOreParticle = data->collectibleVFX;
}

void LootableOre::OnEnable() {
    // The launch below needs the body, and Start may not have run yet on the first hand-out.
    if (!rb) rb = GetComponent<Rigidbody>();
    lastDugLayer = DigManager::Instance().LastDugLayer();
    // Loot left a reused body kinematic, and such a body ignores the launch forces.
    if (Rigidbody* body = rb.Get()) body->SetKinematic(false);
    // Must be cleared before SpawnLoot, as a leftover looted flag would end the new fall timer on
    // its first pass.
    SetIsLooted(false);
    SetInTray(false);
    isDespawning = false;
    lootComboTextField = LootComboUI::Instance().WorldAnchor();
    // Right of the shaft's centre line goes left; the rest, the centre line included, right.
    forceOffset = GetTransform()->GetPosition().x > 0.0f ? glm::vec2(-1.0f, 0.0f) : glm::vec2(1.0f, 0.0f);
    SetLayerByName(NON_INTERACTIVE_LAYER);
    SpawnLoot();
}

void LootableOre::OnDisable() {
    if (Rigidbody* body = rb.Get()) body->SetVelocity(glm::vec3(0.0f));
    hasReachedBottom = false;
    SetInTray(false);
    if (!trail) trail = GetComponent<TrailRenderer>();
    // Loot switches the trail on for the flight; off again here, the next use falls without one.
    if (TrailRenderer* t = trail.Get()) t->SetEnabled(false);
}

void LootableOre::SpawnLoot() {
    if (Rigidbody* body = rb.Get()) {
        // VelocityChange ignores mass, so speedX and speedY act as speeds whatever the body
        // weighs.
        body->AddForce(glm::vec3(forceOffset * speedX, 0.0f), ForceMode::VelocityChange);
        body->AddForce(GetTransform()->Up() * speedY, ForceMode::VelocityChange);
        const float a = Random::Range(0.0f, 1.0f);
        const float b = Random::Range(0.0f, 1.0f);
        const float c = Random::Range(0.0f, 1.0f);
        body->AddTorque(glm::vec3(a, b, c) * (speedX * speedY), ForceMode::Force);
    }
    StartRoutine(DespawnAfterSpawn());
}

Routine LootableOre::DespawnAfterSpawn() {
    float counter = 0.0f;
    // Clears a landing left from before this launch, which would otherwise stop the timer at once.
    hasReachedBottom = false;
    for (;;) {
        // Re-read every pass: the first pass runs before the spawner has set SpawnedLayer.
        if (counter > FallTimeLimit()) {
            DespawnLoot();
            co_return;
        }
        if (hasReachedBottom || IsLooted()) co_return;
        counter += Time::SmoothDeltaTime();
        co_await EndOfFrame{};
    }
}

void LootableOre::DespawnLootable() {
    // A collected piece is already flying to the counter and must not be taken away before it
    // pays.
    if (!IsLooted()) StartRoutine(DespawnCounter());
}

Routine LootableOre::DespawnCounter() {
    float counter = 0.0f;
    // Set directly, since the setter would also touch hasReachedBottom.
    isDespawning = true;
    for (;;) {
        if (counter > OUTSIDE_AREA_LIFETIME) {
            DespawnLoot();
            co_return;
        }
        // Landing back in the tray clears the flag and collection sets the looted one; either way
        // the piece survives.
        if (!isDespawning || IsLooted()) co_return;
        counter += Time::SmoothDeltaTime();
        co_await NextFrame{};
    }
}

void LootableOre::Loot() {
    SetLayerByName(NON_INTERACTIVE_LAYER);
    isDespawning = false;
    // Gravity and collisions would fight the flight, which sets the position itself each frame.
    if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
    // Both timers check this flag, so neither can return the piece to the pool in mid-flight.
    SetIsLooted(true);
    SetInTray(false);
    if (!trail) trail = GetComponent<TrailRenderer>();
    if (TrailRenderer* t = trail.Get()) t->SetEnabled(true);
    const glm::vec3 position = GetTransform()->GetPosition();
    ShowEffect(lootParticle, position + LOOT_PARTICLE_OFFSET, LOOT_PARTICLE_LIFETIME);
    // This use's band decides the collect effect, whichever band the piece served first.
    if (const LootableData* data = Data()) collectibleOreParticle = data->collectibleVFX;
    ShowEffect(collectibleOreParticle, position, COLLECTIBLE_PARTICLE_LIFETIME);
    Haptics::SoftImpact();
    GameSound::Play(SoundCue::GemCollected);
    StartRoutine(FlyToCanvas());
}

Routine LootableOre::FlyToCanvas() {
    Transform* self = GetTransform();
    if (!lootComboTextField) lootComboTextField = LootComboUI::Instance().WorldAnchor();

    // First leg: up and out of the mine toward the camera, through a dip.
    glm::vec3 p = self->GetPosition();
    // Without a counter anchor the piece's own position stands in, so the flight still runs to its
    // end and pays.
    glm::vec3 c = lootComboTextField ? lootComboTextField->GetPosition() : p;
    float t = 0.0f;
    glm::vec3 startPos = p;
    // Drawn before the first leg but used only for the second leg's end; an offset.x of 0.5
    // spreads the ends over one unit.
    const float randomX = Random::Range(-offset.x, offset.x);
    // From (1, -20, 0) with the counter at z = -3 the leg ends at (1, -17.5, -8). The control
    // points are then (1, -29.375, -2) and (1, -20.625, -6), so the path sags before it rises.
    glm::vec3 target(p.x, p.y + FIRST_LEG_RISE, c.z - FIRST_LEG_DEPTH);
    glm::vec3 controlPoint1 = p + (target - p) * 0.25f;
    controlPoint1.y -= FIRST_LEG_DIP_1;
    glm::vec3 controlPoint2 = p + (target - p) * 0.75f;
    controlPoint2.y -= FIRST_LEG_DIP_2;
    while (t <= 1.0f) {
        // A flySpeed of 2 makes a leg last about half a second. It has to be above zero for the
        // loop to end.
        t += Time::SmoothDeltaTime() * flySpeed;
        self->SetPosition(MoreMaths::Blerp(startPos, target, controlPoint1, controlPoint2, t));
        co_await EndOfFrame{};
    }

    // Second leg: to the counter, wherever it is on screen by now.
    p = self->GetPosition();
    c = lootComboTextField ? lootComboTextField->GetPosition() : p;
    t = 0.0f;
    // Fixed for the whole leg: a counter that moves after this point is not followed.
    target = c + glm::vec3(randomX, offset.y, offset.z);
    controlPoint1 = p + (target - p) * 0.25f;
    controlPoint1.y += SECOND_LEG_LIFT_1;
    controlPoint1.z += Random::Range(0.0f, SECOND_LEG_DEPTH_1);
    controlPoint2 = p + (target - p) * 0.75f;
    controlPoint2.y += SECOND_LEG_LIFT_2;
    controlPoint2.z += Random::Range(0.0f, SECOND_LEG_DEPTH_2);
    startPos = p;
    while (t <= 1.0f) {
        t += Time::SmoothDeltaTime() * flySpeed;
        self->SetPosition(MoreMaths::Blerp(startPos, target, controlPoint1, controlPoint2, t));
        co_await EndOfFrame{};
    }

    ShowEffect(lootedParticle, self->GetPosition() + LOOTED_PARTICLE_OFFSET, LOOTED_PARTICLE_LIFETIME);
    // Money and experience arrive only now, not at the sweep. A piece without data pays nothing
    // but still goes back to the pool.
    if (const LootableData* data = Data()) {
        const BigAmount reward = data->GetReward();
        Player& player = Player::Instance();
        player.Money().AddMoney(reward);
        LootComboUI::Instance().AddValue(reward);
        player.XP().GetXP(data->xpToGive);
    }
    DespawnLoot();
}

void LootableOre::DespawnLoot() {
    Transform* self = GetTransform();
    // The model goes back separately, because the next use may belong to another band and gets its
    // own. This relies on the model being the first child.
    if (self->ChildCount() > 0) ObjectPool::Return(self->GetChild(0)->GetGameObject());
    if (!IsLooted()) ShowEffect(despawnParticle, self->GetPosition(), DESPAWN_PARTICLE_LIFETIME);
    // Comes last because returning the piece disables it, and OnDisable then resets its velocity,
    // tray flag and trail.
    ObjectPool::Return(GetGameObject());
}

void LootableOre::SetLayerByName(const char* layerName) {
    const int layer = Layers::NameToLayer(layerName);
    // An unknown layer name leaves the piece on its current layer.
    if (layer >= 0) GetGameObject()->layer = layer;
}

void LootableOre::ShowEffect(const Template* effect, glm::vec3 position, float lifetime) {
    if (!effect) return;
    // The return is delayed by lifetime seconds, which gives the effect time to play even after
    // the piece itself is back in its pool.
    ObjectPool::Return(ObjectPool::Take(*effect, position, IDENTITY), lifetime);
}
