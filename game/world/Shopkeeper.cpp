// The shopkeeper's keys, earning links, upkeep clock, pay-out and level-up.
#include "game/world/Shopkeeper.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/routines/EndOfFrame.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerManager.h"
#include "game/feedback/GUIManager.h"
#include "game/feedback/GameSound.h"
#include "game/loot/LootableData.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/ui/MoneyUI.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmable.h"
#include "game/world/SurfaceLayer.h"
#include "game/world/SurfaceManager.h"

// Turns finished cash registers into money for one shop floor. Init restores the saved state and
// Unlock records a purchase; both lead to MakeEarningLinks, which listens to the registers and
// chooses what drives the work. A CrowdManager in the scene starts the MaintainShop clock, and a
// CustomerManager ties work to served customers. Either one calls Farm, and a completed register
// comes back through OnProgressCompleted, which pays.
Shopkeeper::Shopkeeper() : celebrateHash(Animator::StringToHash(CELEBRATE_TRIGGER)) {}

void Shopkeeper::Init(int Id) {
    // The unqualified names are this class's own members, which hide the base members of the same
    // name. They must be copied before Farmer::Init so that the base restores under the
    // shopkeeper's keys.
    Farmer::CURRENT_LEVEL_PREFIX = CURRENT_LEVEL_PREFIX;
    Farmer::CURRENT_XP_PREFIX = CURRENT_XP_PREFIX;
    Farmer::IS_UNLOCKED_PREFIX = IS_UNLOCKED_PREFIX;
    Farmer::Init(Id);
    anim = GetComponent<Animator>();
    if (IsUnlocked()) MakeEarningLinks();
}

void Shopkeeper::MakeEarningLinks() {
    // Every build initialises all built floors again; a shop must not pay twice per sale.
    if (linked) return;
    linked = true;
    for (const Ref<Farmable>& node : farmables)
        if (Farmable* till = node.Get())
            till->OnProgressCompleted.Subscribe(this, &Shopkeeper::OnProgressCompleted);
    if (GetGameObject()->ActiveInHierarchy() && GetScene().FindFirst<CrowdManager>())
        StartRoutine(MaintainShop());
    // In a diner every served customer is one work step.
    if (CustomerManager::Instance()) {
        OnCustomerServed.Subscribe<Farmer>(this, &Shopkeeper::Farm);
        // Remembered so that OnDestroy removes the customer link by what was done here, without
        // asking whether a CustomerManager still exists.
        customerLinked = true;
    }
}

Routine Shopkeeper::MaintainShop() {
    float t = 0.0f;
    for (;;) {
        // Progress grows by speed per second of smoothed time: at speed 0.5 and 60 frames a
        // second, about 120 frames or two seconds pass between Farm calls.
        t += Time::SmoothDeltaTime() * speed;
        if (t >= 1.0f) {
            Farm();
            t = 0.0f;
        }
        // Hands control back until the end of the frame; without it this endless loop would never
        // let the game continue.
        co_await EndOfFrame{};
    }
}

void Shopkeeper::OnProgressCompleted() {
    const CustomerManager* diner = CustomerManager::Instance();
    // In a diner the reward follows the diner's upgrade index, elsewhere this shopkeeper's own
    // level.
    const int level = diner ? diner->CurrentUpgradeIndex() : currentLevel;
    // Without loot data the amount is a default BigAmount, and the text and celebration still run.
    const BigAmount amount = lootableData ? lootableData->GetReward(level) : BigAmount();
    GUIManager::Instance().SpawnFloatingTextAtShop(amount.ToString("F1"), ID());
    Player::Instance().Money().AddMoney(amount);
    // The displayed balance is told separately from the player's money, so both calls must receive
    // the same amount.
    MoneyUI::Instance().AddToDisplayedBalance(amount);
    if (Animator* a = anim.Get()) {
        a->ResetTrigger(celebrateHash);
        a->SetTrigger(celebrateHash);
    }
}

void Shopkeeper::Unlock() {
    // The key contains ID(), so Init must have run with the floor's number first.
    Preferences::SetInt(IS_UNLOCKED_PREFIX + std::to_string(ID()), 1);
    SetIsUnlocked(true);
    SetModelActive(true);
    MakeEarningLinks();
    GameSound::Play(SoundCue::Purchase);
    OnUnlock.Raise();
}

void Shopkeeper::UpgradeButton() {
    GameSound::Play(SoundCue::Purchase);
    // Read before the experience is added, so the comparison below uses the threshold of the level
    // being left.
    const int required = FarmManager::Instance().GetXPToLevelUp(ID(), currentLevel);
    AddUpgradeXP(required);
    if (currentXP >= required) {
        LevelUp();
        return;
    }
    // Reached when the experience falls short of the threshold; the level-up path returns earlier
    // and does not raise OnUpgrade here.
    Preferences::SetInt(CURRENT_XP_PREFIX + std::to_string(ID()), currentXP);
    OnUpgrade.Raise();
}

void Shopkeeper::LevelUp() {
    // The base raises the level first, because the floor's decorations are then chosen from it.
    Farmer::LevelUp();
    if (SurfaceLayer* floor = GetGameObject()->GetComponentInParent<SurfaceLayer>())
        floor->UpdateLevelUnlocks();
    if (CustomerManager* diner = CustomerManager::Instance()) {
        // Without a surface manager the diner gets -1, the same value that stands for no built
        // floor.
        const SurfaceManager* surface = SurfaceManager::Instance();
        diner->UpdateSeats(surface ? surface->lastSurfaceLayer() : -1);
    }
}

void Shopkeeper::OnDestroy() {
    // Unsubscribing makes sense just for links that were made.
    if (!IsUnlocked() || !linked) return;
    for (const Ref<Farmable>& node : farmables)
        if (Farmable* till = node.Get())
            till->OnProgressCompleted.Unsubscribe(this, &Shopkeeper::OnProgressCompleted);
    if (customerLinked) OnCustomerServed.Unsubscribe(this, &Shopkeeper::Farm);
}
