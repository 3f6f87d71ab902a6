// The build button: shows the next floor's price, is pressable only while affordable, spends the
// price and builds. Takes turns with the upgrade button (SurfaceManager and the upgrade button
// switch them); in its maximum state, once the building is complete, it shows its marker and
// cannot be pressed. The press is bound to BuildFloor by the scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class TextLabel;
class UpgradeButton;

class BuildButton : public Component {
public:
    // The scene's build button, hidden or not; throws "BuildButton is missing!".
    [[nodiscard]] static BuildButton& Instance();

    Ref<GameObject> maxButton;
    Ref<TextLabel> priceText;
    Ref<UpgradeButton> upgradeButton;

    void Start() override;

    void UpdateButtonUI();
    void ShowButton();
    void HideButton();
    void ShowMaxButton();
    // Bound to the button's press.
    void BuildFloor();

    [[nodiscard]] bool InMaxState() const;

private:
    Button* FetchButton();

    Ref<Button> button;
    bool subscribed = false;
};
