// Experience gains, the cap at the level's threshold and the level-up, each written through.
#include "game/player/PlayerXP.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/platform/Haptics.h"
#include "engine/prefs/Preferences.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/StoredInt.h"
#include "game/ui/LevelUI.h"

float PlayerXP::LevelUpProgress() const {
    return static_cast<float>(currentXP) / static_cast<float>(Threshold());
}

void PlayerXP::Init() {
    level = StoredInt::Read(PLAYER_LEVEL_KEY, 0, 0, MAX_LEVEL);
    currentXP = StoredInt::Read(PLAYER_XP_KEY, 0, 0, std::numeric_limits<int>::max());
}

void PlayerXP::GetXP(int xpToGet) {
    // Saturated rather than overflowed: a 32-bit sum past the int range is undefined in C++.
    const std::int64_t sum = std::int64_t{currentXP} + xpToGet;
    currentXP = static_cast<int>(std::min<std::int64_t>(
        std::max<std::int64_t>(sum, std::numeric_limits<int>::min()), std::numeric_limits<int>::max()));
    // Drawn before the cap, so a full bar shows as full even when the gain overshoots.
    LevelUI::Instance().UpdateXPBar();
    Preferences::SetInt(PLAYER_XP_KEY, currentXP);
    const int threshold = Threshold();
    if (currentXP >= threshold) {
        LevelUI::Instance().ShowLevelUpButton();
        currentXP = threshold;
        Preferences::SetInt(PLAYER_XP_KEY, currentXP);
    }
}

void PlayerXP::LevelUp() {
    if (level < MAX_LEVEL) ++level;
    currentXP = 0;
    Haptics::SoftImpact();
    GameSound::Play(SoundCue::LevelUp);
    Preferences::SetInt(PLAYER_XP_KEY, 0);
    Preferences::SetInt(PLAYER_LEVEL_KEY, level);
    LevelUI::Instance().ShowLevelProgress();
}
