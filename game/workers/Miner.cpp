// The miner: strikes from the model's animation, speed as the dig animation's rate, fever,
// level-up effect and gear.
#include "game/workers/Miner.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/pool/ObjectPool.h"
#include "game/feedback/FeverManager.h"
#include "game/workers/FarmManager.h"
#include "game/workers/FarmerModel.h"

namespace {
// This name both sets the rate on the animator and identifies the dig state in StrikesPerSecond,
// so it has to match the controller's parameter.
constexpr const char* DIG_SPEED_PARAMETER = "digSpeedMultiplier";
// StrikesPerSecond counts clip events by this exact text; a clip event under another name would
// count as no strike.
constexpr const char* STRIKE_EVENT = "AnimEvent_OnRockHit";
constexpr const char* LEVEL_UP_TRIGGER = "LevelUp";
constexpr float LEVEL_UP_EFFECT_LIFETIME = 3.0f;
// Restores from level 9 on put on nothing but the top level's piece.
constexpr int LAST_LEVEL_WITH_TWO_PIECES = 8;

// Replaces the anchor's piece. Ignores a piece already on its way out this frame, so two
// changes within one frame still leave one piece.
void PutOn(GameObject* anchor, const Template* piece) {
    if (!anchor) return;
    for (GameObject* child : anchor->Children()) {
        if (child->IsDestroying()) continue;
        anchor->GetScene().Destroy(child);
        break;
    }
    // A null piece leaves the anchor without a replacement for what was removed.
    if (piece) anchor->GetScene().Instantiate(*piece, anchor);
}
}  // namespace

void Miner::Init(int Id) {
    // The prefixes must be copied before Farmer::Init, which builds its keys from them; otherwise
    // miners would load from the base class's keys.
    Farmer::CURRENT_LEVEL_PREFIX = CURRENT_LEVEL_PREFIX;
    Farmer::CURRENT_XP_PREFIX = CURRENT_XP_PREFIX;
    Farmer::IS_UNLOCKED_PREFIX = IS_UNLOCKED_PREFIX;
    Farmer::Init(Id);

    FarmerModel* model = farmerModel.Get();
    // Farmer::Init accepts a missing model, but a miner works only through its strikes, so here it
    // is an error.
    if (!model) throw std::runtime_error("Miner '" + GetGameObject()->name + "' has no FarmerModel");
    // Farm is declared in Farmer, so &Miner::Farm has the type of a Farmer member, and the
    // template argument names that class. Writing it through Miner is what makes the protected
    // method accessible.
    model->OnRockHit.Subscribe<Farmer>(this, &Miner::Farm);
    farmerAnimator = model->GetComponent<Animator>();
    // The model is active exactly when the miner is unlocked; a locked one is not driven.
    if (Animator* animator = farmerAnimator.Get(); animator && animator->GetGameObject()->ActiveSelf())
        animator->SetFloat(DIG_SPEED_PARAMETER, speed);

    OnLevelUp.Subscribe(this, &Miner::UpdateValues);
    FeverManager& fever = FeverManager::Instance();
    fever.OnFeverStatusChange.Subscribe(this, &Miner::OnFeverStatusChanged);
    if (feverEffect) feverEffect->SetActive(fever.FeverOn());
    // Restoring a level raises no OnLevelUp, so the gear has to be put on separately.
    ChangeOnLoad();
}

void Miner::ChangeOnLoad() {
    const int level = currentLevel;
    if (level <= 0) return;
    FarmerModel* model = farmerModel.Get();
    if (!model) return;
    const int maxLevel = FarmManager::Instance().MaxFarmerLevel();
    // Level 1 has no earlier entry: level - 2 would be -1 and GetPairAtIndex would throw.
    if (level == 1 || level == maxLevel) {
        ChangeGear(model->GetPairAtIndex(level - 1));
        return;
    }
    if (level > LAST_LEVEL_WITH_TWO_PIECES) return;
    // Level 5 uses entries 4 and 3, the gear of levels 5 and 4.
    ChangeGear(model->GetPairAtIndex(level - 1));
    ChangeGear(model->GetPairAtIndex(level - 2));
}

void Miner::ChangeGear(const TemplateSlotPair& pair) {
    FarmerModel* model = farmerModel.Get();
    if (!model) return;
    const bool head = pair.gearSlot == GearSlot::Head || pair.gearSlot == GearSlot::Both;
    const bool hand = pair.gearSlot == GearSlot::Hand || pair.gearSlot == GearSlot::Both;
    if (head) PutOn(model->headTransform.Get(), pair.headGearUpgrade);
    if (hand) PutOn(model->handTransform.Get(), pair.handPickUpgrade);
}

// Runs from OnLevelUp, after LevelUp has changed level and speed, so everything below uses the new
// values.
void Miner::UpdateValues() {
    if (Animator* animator = farmerAnimator.Get()) {
        animator->ResetTrigger(LEVEL_UP_TRIGGER);
        animator->SetTrigger(LEVEL_UP_TRIGGER);
    }
    // The animator keeps the last rate it was given, so the new speed must be written again, with
    // the fever factor if one is running.
    ApplyDigSpeed(FeverManager::Instance().FeverOn());
    if (lvlUpEffect) {
        // A turn of -90 degrees about X points the effect's +Z axis along +Y.
        const glm::quat tilt = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        GameObject* effect = ObjectPool::Take(*lvlUpEffect, GetTransform()->GetPosition(), tilt);
        ObjectPool::Return(effect, LEVEL_UP_EFFECT_LIFETIME);
    }
    // A gear table with fewer entries than the new level makes this throw.
    if (FarmerModel* model = farmerModel.Get()) ChangeGear(model->GetPairAtIndex(currentLevel - 1));
    Haptics::Play(Haptics::Kind::SoftImpact);
}

double Miner::StrikesPerSecond() const {
    const Animator* animator = farmerAnimator.Get();
    if (!IsUnlocked() || !animator || !animator->IsActiveAndEnabled() || !animator->GetController())
        return 0.0;
    const AnimatorController& controller = *animator->GetController();
    // The dig state is the one his speed drives.
    for (int i = 0; i < controller.StateCount(); ++i) {
        const AnimatorState& state = controller.State(i);
        // The negated test rejects NaN as well as zero and negative lengths, so the division below
        // always has a positive divisor. The first state that passes decides the result.
        if (state.speedParameter != DIG_SPEED_PARAMETER || !(state.clip.length > 0.0f)) continue;
        int strikes = 0;
        for (const AnimationEvent& e : state.clip.events)
            if (e.function == STRIKE_EVENT) ++strikes;
        // With both animator factors at 1, a speed of 1.5, a clip of 0.5 seconds and one strike,
        // the result is 1.5 * 1 / 0.5 = 3 strikes a second.
        const double rate = static_cast<double>(animator->speed) * state.speed * speed;
        return rate > 0.0 ? rate * strikes / state.clip.length : 0.0;
    }
    return 0.0;
}

void Miner::OnFeverStatusChanged(bool newStatus) {
    if (feverEffect) feverEffect->SetActive(newStatus);
    // The status from the event is passed on, so the result does not depend on when the manager
    // updates its own flag.
    ApplyDigSpeed(newStatus);
}

void Miner::ApplyDigSpeed(bool feverOn) {
    Animator* animator = farmerAnimator.Get();
    if (!animator) return;
    // The factor is never stored in speed: at speed 1.5 and a multiplier of 2 the animator gets 3,
    // and the end of the fever writes 1.5 again.
    const float factor = feverOn ? FeverManager::Instance().SpeedMultiplier() : 1.0f;
    animator->SetFloat(DIG_SPEED_PARAMETER, factor * speed);
}
