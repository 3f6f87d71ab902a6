// The player's level (0-based; the HUD shows Level + 1) and the experience gathered towards
// the next one. Experience stops at the level's threshold until LevelUp, the level-up button's
// action, moves on. Written through to the preferences store at every change; restored by
// Player at creation. GetXP and LevelUp need LevelUI in the scene.
#pragma once
#include "engine/core/Component.h"
#include "game/foundations/IncrementalEquation.h"

class PlayerXP : public Component {
public:
    static constexpr const char* PLAYER_LEVEL_KEY = "PLAYER_LEVEL";
    static constexpr const char* PLAYER_XP_KEY = "PLAYER_XP";
    // No play reaches it; a stored level past it (a damaged save) is held to it, and a level-up
    // there keeps it.
    static constexpr int MAX_LEVEL = 99'999;

    // The experience threshold of a level: xpRequiredEq.GetIntValueAtLevel(Level).
    Marrowfen::Tools::MoreMaths::IncrementalEquation xpRequiredEq;

    [[nodiscard]] int Level() const { return level; }
    [[nodiscard]] int CurrentXP() const { return currentXP; }
    // CurrentXP / threshold as floats; 1 or more when a level-up is due.
    [[nodiscard]] float LevelUpProgress() const;

    // Restores level and experience (0 when absent), without comparing them with the threshold.
    // A level outside 0..MAX_LEVEL and negative experience are clamped, each with a warning.
    void Init();
    // Adds experience, redraws the bar, saves; on reaching the threshold shows the level-up
    // button and caps at the threshold (saved again): the excess is lost.
    void GetXP(int xpToGet);
    // Next level with no experience, whatever the experience was; soft haptic pulse; saves the
    // experience, then the level; the bar shows the new level.
    void LevelUp();

private:
    [[nodiscard]] int Threshold() const { return xpRequiredEq.GetIntValueAtLevel(level); }

    int level = 0;
    int currentXP = 0;
};
