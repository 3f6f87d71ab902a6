/*
 * Infers the press from the button going away after it was showing.
 */
#include "game/hints/LevelUpHint.h"

#include "engine/core/GameObject.h"

bool LevelUpHint::Due() {
    const GameObject* b = levelUpButton.Get();
    return b && b->ActiveInHierarchy();
}

bool LevelUpHint::Learnt() {
    const bool shown = Due();
    if (shown) seen = true;
    // Without seen, a button not yet shown would count as learnt.
    return seen && !shown;
}
