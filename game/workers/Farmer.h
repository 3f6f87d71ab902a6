// The worker base shared by miners and shopkeepers: number, unlock state, level and experience
// with their saved form, work speed, and the buy / upgrade / level-up actions priced from the
// roster's curves. Subclasses set the three key prefixes before calling Farmer::Init.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"

class Farmable;
class FarmerModel;
class Finger;

class Farmer : public Component {
public:
    Event<> OnLevelUp;
    Event<> OnUpgrade;
    Event<> OnUnlock;

    // The nodes this worker works, in the order each work step hits them.
    std::vector<Ref<Farmable>> farmables;

    [[nodiscard]] int ID() const { return id; }
    [[nodiscard]] bool IsUnlocked() const { return isUnlocked; }
    [[nodiscard]] int CurrentLevel() const { return currentLevel; }
    [[nodiscard]] int CurrentXP() const { return currentXP; }

    // Designer values. A startUnlocked worker counts as unlocked at every start without ever
    // writing its unlock key.
    bool startUnlocked = false;
    float buttonSpamMinInterval = 0.125f;

    // Virtual slots, in order: Init, Unlock, UpgradeButton, then the protected LevelUp and
    // HighestLevel.
    // Restores the stored state, each value clamped to what the game can use (with a warning):
    // the unlock flag (anything but 1 is locked), level 0..HighestLevel(), experience 0..the level's
    // requirement - 1.
    virtual void Init(int Id);
    // Spends without checking: the caller only offers the purchase when it is affordable.
    virtual void Unlock();
    // One upgrade purchase; does nothing when it cannot be afforded.
    virtual void UpgradeButton();

    // Every frame while a finger holds the upgrade button: repeats the upgrade, once the finger
    // counts as held, at most once per buttonSpamMinInterval.
    void UpgradeButtonSpam(const Finger& finger);
    // The same step for a caller that already knows whether the finger counts as held.
    void UpgradeButtonSpamStep(bool fingerHeld);

    // Unlock price and upgrade price alike. Workers from number 2 on are priced two curve steps
    // behind their number.
    [[nodiscard]] BigAmount GetCost() const;
    [[nodiscard]] int GetExpRequired() const;

protected:
    virtual void LevelUp();
    // The top level a stored level is held to: the roster's maximum.
    [[nodiscard]] virtual int HighestLevel() const;
    // One upgrade's share of the requirement added to the experience, saturated at the int range.
    void AddUpgradeXP(int required);
    // One work step: one Progress() on every node, in list order.
    void Farm();

    void SetID(int value) { id = value; }
    void SetIsUnlocked(bool value) { isUnlocked = value; }
    // Shows or hides the model, the visible worker; a locked worker has none on screen.
    void SetModelActive(bool active);

    static constexpr int NUMBER_OF_BUYS_FOR_LEVEL = 10;

    // Save-key prefixes, each completed by ID in decimal.
    std::string CURRENT_LEVEL_PREFIX = "CURRENT_FARMER_LEVEL_";
    std::string CURRENT_XP_PREFIX = "CURRENT_FARMER_XP_";
    std::string IS_UNLOCKED_PREFIX = "CURRENT_FARMER_IS_UNLOCKED_";

    Ref<FarmerModel> farmerModel;
    int currentLevel = 0;
    int currentXP = 0;
    float speed = 0.0f;

private:
    int id = 0;
    bool isUnlocked = false;
    float buttonSpamTimer = 0.0f;
    float buttonSpamCurrentInterval = 0.0f;
};
