// A shop floor's worker, the surface counterpart of a miner: its own save keys and maximum
// level, unlocked by a build and levelled by the upgrade button (neither spends here: the
// buttons have paid). It advances its shop's cash registers on a steady clock in a street-crowd
// scene, or once per served diner customer in a diner scene, and pays a level-dependent reward
// for every completed register, with a floating text at the shop and a celebration.
// Expects FarmManager (curves), Player, MoneyUI, GUIManager and SurfaceManager in the scene.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/workers/Farmer.h"

class Animator;
class LootableData;

class Shopkeeper : public Farmer {
public:
    static constexpr const char* CELEBRATE_TRIGGER = "celebrate";

    Shopkeeper();

    int maxLevel = 5;
    // Its reward curve gives the pay-out per completed register.
    const LootableData* lootableData = nullptr;
    // Raised by a served diner customer.
    Event<> OnCustomerServed;

    [[nodiscard]] int MaxLevel() const { return maxLevel; }
    // Equality, not at-least: a level above maxLevel is not maxed.
    [[nodiscard]] bool IsMaxed() const { return currentLevel == maxLevel; }
    [[nodiscard]] float Speed() const { return speed; }
    // Whether the earning links (register listeners, upkeep clock, diner link) are made.
    [[nodiscard]] bool IsEarning() const { return linked; }

    // Restores the shopkeeper of floor Id under its own keys; makes the earning links when it
    // is unlocked. Called again at every build: a repeated Init adds nothing.
    void Init(int Id) override;
    // Spends nothing: the build has paid.
    void Unlock() override;
    // One upgrade's experience; spends nothing: the upgrade button has paid.
    void UpgradeButton() override;

    void OnDestroy() override;

protected:
    void LevelUp() override;
    // A stored level is held to maxLevel.
    [[nodiscard]] int HighestLevel() const override { return maxLevel; }

    std::string CURRENT_LEVEL_PREFIX = "CURRENT_SHOPKEEPER_LEVEL_";
    std::string CURRENT_XP_PREFIX = "CURRENT_SHOPKEEPER_XP_";
    std::string IS_UNLOCKED_PREFIX = "CURRENT_SHOPKEEPER_IS_UNLOCKED_";

private:
    void MakeEarningLinks();
    void OnProgressCompleted();
    void FarmForCustomer();
    Routine MaintainShop();

    Ref<Animator> anim;
    int celebrateHash = 0;
    bool linked = false;
    bool customerLinked = false;
};
