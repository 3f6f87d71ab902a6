// The level bar's two views: progress (label, bar) and a due level-up (button).
#include "game/ui/LevelUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/Player.h"
#include "game/player/PlayerXP.h"

// The static accessor goes through SceneInstance by name, so it needs the component to be in the
// scene when called.
LevelUI& LevelUI::Instance() { return SceneInstance<LevelUI>::Get("LevelUI"); }

void LevelUI::Start() {
    // Progress is a fraction in which 1 or more means a level-up is due, so a restored game can
    // open straight on the button.
    if (Player::Instance().XP().LevelUpProgress() >= 1.0f)
        ShowLevelUpButton();
    else
        ShowLevelProgress();
}

void LevelUI::ShowLevelUpButton() {
    if (GameObject* button = levelUpButton.Get()) button->SetActive(true);
}

void LevelUI::ShowLevelProgress() {
    const PlayerXP& xp = Player::Instance().XP();
    // The level counts from 0, so a stored 0 reads "Level 1"; the cast makes to_string print a
    // whole number.
    if (TextLabel* label = levelDisplay.Get())
        label->text = "Level " + std::to_string(static_cast<long long>(xp.Level()) + 1);
    if (Image* bar = xpFillBar.Get()) bar->fillAmount = xp.LevelUpProgress();
    if (GameObject* button = levelUpButton.Get()) button->SetActive(false);
}

// Label and button stay as they are, so a change of level needs ShowLevelProgress instead.
void LevelUI::UpdateXPBar() {
    if (Image* bar = xpFillBar.Get()) bar->fillAmount = Player::Instance().XP().LevelUpProgress();
}
