// Unlock, upgrade and level-up of a worker, and their saved form.
#include "game/workers/Farmer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Finger.h"
#include "engine/prefs/Preferences.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/StoredInt.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmable.h"
#include "game/workers/FarmerModel.h"

void Farmer::Init(int Id) {
    id = Id;
    const std::string key = std::to_string(id);
    FarmManager& roster = FarmManager::Instance();
    // A damaged save may hold any int; every later step (gear, prices, the panel) relies on
    // these ranges, so they are clamped here, each with a warning.
    isUnlocked = StoredInt::ReadFlag(IS_UNLOCKED_PREFIX + key);
    // The level is read before the experience and the speed because both depend on it.
    currentLevel = StoredInt::Read(CURRENT_LEVEL_PREFIX + key, 0, 0, HighestLevel());
    // Experience at or past the requirement would have levelled the worker up.
    const int required = roster.GetXPToLevelUp(id, currentLevel);
    // With a requirement of 25, the highest experience accepted is 24.
    currentXP =
        StoredInt::Read(CURRENT_XP_PREFIX + key, 0, 0, StoredInt::Saturate(std::int64_t{required} - 1));

    farmerModel = GetGameObject()->GetComponentInChildren<FarmerModel>(true);
    if (FarmerModel* model = farmerModel.Get()) model->Init(roster.GetRandomMaterial(id));
    speed = roster.GetSpeed(currentLevel);

    // No event is raised for a worker that starts unlocked, so nothing is charged or counted as a
    // purchase. The roster sees him through IsUnlocked right after this Init.
    if (!isUnlocked && startUnlocked) {
        isUnlocked = true;
        GetGameObject()->SetActive(true);
    }
    SetModelActive(isUnlocked);
}

// The flag is stored and set before OnUnlock is raised, so handlers already find the worker
// unlocked and his model shown.
void Farmer::Unlock() {
    Player::Instance().Money().UseMoney(GetCost());
    Preferences::SetInt(IS_UNLOCKED_PREFIX + std::to_string(id), 1);
    isUnlocked = true;
    SetModelActive(true);
    GameSound::Play(SoundCue::Purchase);
    OnUnlock.Raise();
}

void Farmer::UpgradeButton() {
    // The price is taken once, so the amount checked is the amount spent.
    const BigAmount price = GetCost();
    PlayerMoney& money = Player::Instance().Money();
    if (!money.HasMoney(price)) return;
    money.UseMoney(price);
    GameSound::Play(SoundCue::Purchase);

    const int required = FarmManager::Instance().GetXPToLevelUp(id, currentLevel);
    AddUpgradeXP(required);
    // One purchase gives at most one level; experience beyond the requirement is carried over by
    // LevelUp.
    if (currentXP >= required) {
        LevelUp();  // saves level and experience, raises OnLevelUp only
        return;
    }
    Preferences::SetInt(CURRENT_XP_PREFIX + std::to_string(id), currentXP);
    OnUpgrade.Raise();
}

void Farmer::LevelUp() {
    FarmManager& roster = FarmManager::Instance();
    // This must come before the level rises, because the requirement belongs to the level being
    // left. With 27 experience and 25 required, 2 carry over.
    currentXP = StoredInt::Saturate(std::int64_t{currentXP} - roster.GetXPToLevelUp(id, currentLevel));
    if (currentLevel < std::numeric_limits<int>::max()) ++currentLevel;
    speed = roster.GetSpeed(currentLevel);
    const std::string key = std::to_string(id);
    Preferences::SetInt(CURRENT_LEVEL_PREFIX + key, currentLevel);
    Preferences::SetInt(CURRENT_XP_PREFIX + key, currentXP);
    GameSound::Play(SoundCue::LevelUp);
    OnLevelUp.Raise();
}

void Farmer::UpgradeButtonSpam(const Finger& finger) { UpgradeButtonSpamStep(finger.Old()); }

void Farmer::UpgradeButtonSpamStep(bool fingerHeld) {
    if (!fingerHeld) {
        buttonSpamTimer = 0.0f;
        // Letting go clears only the timer, so the next hold waits a full interval before its
        // first upgrade.
        return;
    }
    // With the default 0.125 and frames of 1/60 second, seven frames give about 0.117 and the
    // eighth about 0.133, so an upgrade comes every eighth frame. The excess is dropped, and a
    // slow frame still buys only once.
    buttonSpamTimer += Time::DeltaTime();
    if (buttonSpamTimer < buttonSpamCurrentInterval) return;
    buttonSpamTimer = 0.0f;
    // Starts at 0 and is never reset, so only the very first hold of a run repeats at once.
    buttonSpamCurrentInterval =
        std::max(buttonSpamCurrentInterval - buttonSpamMinInterval, buttonSpamMinInterval);
    UpgradeButton();
}

int Farmer::HighestLevel() const { return FarmManager::Instance().MaxFarmerLevel(); }

void Farmer::AddUpgradeXP(int required) {
    // The share is rounded up so that ten buys are always enough. For a requirement of 25 it is 3,
    // and starting from zero the ninth buy reaches 27 and levels up. Plain integer division would
    // give 2 and leave ten buys short at 20.
    const auto share = static_cast<std::int64_t>(
        std::ceil(static_cast<double>(required) / static_cast<double>(NUMBER_OF_BUYS_FOR_LEVEL)));
    currentXP = StoredInt::Saturate(currentXP + share);
}

BigAmount Farmer::GetCost() const {
    // Numbers 0 and 1 keep their own step, while 2 starts again at 0: worker 7 at level 1 pays for
    // step 5 + 1 = 6.
    const int n = id >= 2 ? id - 2 : id;
    return FarmManager::Instance().CostToBuy(n, currentLevel);
}

int Farmer::GetExpRequired() const { return FarmManager::Instance().GetXPToLevelUp(id, currentLevel); }

void Farmer::Farm() {
    // References that no longer lead to a node are skipped, and the others still get their hit.
    for (const Ref<Farmable>& node : farmables)
        if (Farmable* f = node.Get()) f->Progress();
}

void Farmer::SetModelActive(bool active) {
    if (FarmerModel* model = farmerModel.Get()) model->GetGameObject()->SetActive(active);
}
