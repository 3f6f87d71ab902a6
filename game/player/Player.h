// The player's entry point: the wallet and the level/experience components of its own object,
// restored from the preferences store when it is created (Awake), so that every other
// component can read the restored balance, level and experience from its own Start on.
// Expects PlayerXP and PlayerMoney on the same object.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerMoney;
class PlayerXP;

class Player : public Component {
public:
    // The scene's one Player; throws "Player is missing!" when there is none.
    [[nodiscard]] static Player& Instance();

    // Set at creation; throws std::logic_error when its component is not on the player's object.
    [[nodiscard]] PlayerXP& XP() const;
    [[nodiscard]] PlayerMoney& Money() const;

    // Finds XP and Money, then XP.Init(), then Money.Init().
    void Awake() override;

private:
    Ref<PlayerXP> xp;
    Ref<PlayerMoney> money;
};
