// The mine's worker. Its work step is the pick strike reported by the model's dig animation;
// its speed is that animation's playback rate (times the fever factor). Each level-up plays an
// effect and adds a gear piece; Init restores the gear of the saved level.
// Expects FarmManager and FeverManager in the scene when the roster initialises it.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/workers/Farmer.h"
#include "game/workers/TemplateSlotPair.h"

class Animator;
struct Template;

class Miner : public Farmer {
public:
    Ref<GameObject> feverEffect;
    // Pooled level-up effect. A template is not a scene object, so there is none to hide at Init.
    const Template* lvlUpEffect = nullptr;

    void Init(int Id) override;
    // Puts on the gear of the current level: the last entry at level 1 and at the maximum level,
    // the last two entries from level 2 to 8, nothing otherwise.
    void ChangeOnLoad();
    // Each anchor holds one piece: the new piece replaces the anchor's first child.
    void ChangeGear(const TemplateSlotPair& pair);

    [[nodiscard]] float Speed() const { return speed; }
    // Pick strikes a second of game time while he digs at his level without a fever: his dig
    // state's rate (the animator's and the state's speed times his own) over its clip's length,
    // times the strikes in one pass. 0 while locked or without a model that digs.
    [[nodiscard]] double StrikesPerSecond() const;

protected:
    // Miner keys; Init copies them over the base prefixes (these names hide the base ones).
    std::string CURRENT_LEVEL_PREFIX = "CURRENT_MINER_LEVEL_";
    std::string CURRENT_XP_PREFIX = "CURRENT_MINER_XP_";
    std::string IS_UNLOCKED_PREFIX = "CURRENT_MINER_IS_UNLOCKED_";

private:
    void UpdateValues();
    void OnFeverStatusChanged(bool newStatus);
    void ApplyDigSpeed(bool feverOn);

    Ref<Animator> farmerAnimator;
};
