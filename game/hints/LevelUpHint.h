// A word on what levelling up gives, beside the level-up button the first time it is shown;
// learnt once the button has been pressed (it goes away with the level-up).
#pragma once
#include "engine/core/Ref.h"
#include "game/hints/FirstTimeHint.h"

class LevelUpHint : public FirstTimeHint {
public:
    static constexpr const char* DONE_KEY = "HINT_LEVEL_UP_DONE";

    // The HUD's level-up button.
    Ref<GameObject> levelUpButton;

    LevelUpHint() { doneKey = DONE_KEY; }

protected:
    [[nodiscard]] bool Learnt() override;
    [[nodiscard]] bool Due() override;

private:
    bool seen = false;
};
