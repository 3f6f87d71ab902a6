// The HUD's level bar: "Level N" (counted from 1), an experience bar, and the level-up button
// shown once the bar is full. PlayerXP tells it when to change; pressing the button is bound
// to PlayerXP::LevelUp by the scene. Expects Player (restored at creation) when it starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Image;
class TextLabel;

class LevelUI : public Component {
public:
    // The scene's level bar; throws "LevelUI is missing!" when there is none.
    [[nodiscard]] static LevelUI& Instance();

    Ref<TextLabel> levelDisplay;
    Ref<GameObject> levelUpButton;
    Ref<Image> xpFillBar;

    // The button when a level-up is already due (label and bar keep the scene's contents),
    // otherwise the progress.
    void Start() override;

    // Activates the button; nothing else changes.
    void ShowLevelUpButton();
    // Label and bar from the player's level and progress; hides the button.
    void ShowLevelProgress();
    // The bar's fill from the player's progress.
    void UpdateXPBar();
};
