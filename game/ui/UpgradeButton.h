// The upgrade button: one upgrade of the top floor's shopkeeper per press, repeated while held
// (every startingSpamInterval seconds while the money lasts), with that shopkeeper's experience
// bar. Spends the price, then asks SurfaceManager; after the upgrade that maxes the shopkeeper
// it hands over to the build button. The scene binds the press to UpgradeShopkeeper and the
// held-finger event to UpgradeButtonSpam.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class Image;
class TextLabel;

class UpgradeButton : public Component {
public:
    // The scene's upgrade button, hidden or not; throws "UpgradeButton is missing!".
    [[nodiscard]] static UpgradeButton& Instance();

    Ref<TextLabel> priceText;
    Ref<Image> currentShopkeeperXPfillImage;
    float startingSpamInterval = 0.5f;
    float minimumSpamInterval = 0.0125f;
    int stepsFromStartingToMinimum = 15;

    void Start() override;

    void UpdateButtonUI();
    void ShowButton();
    void HideButton();
    // One upgrade: bound to the press, and the hold's repeat.
    void UpgradeShopkeeper();
    // Once per frame while the button is held.
    void UpgradeButtonSpam();

    [[nodiscard]] float SpamTimer() const { return spamTimer; }
    [[nodiscard]] float CurrentSpamInterval() const { return currentSpamInterval; }

private:
    [[nodiscard]] float spamIntervalStep() const {
        return (startingSpamInterval - minimumSpamInterval) / static_cast<float>(stepsFromStartingToMinimum);
    }
    Button* FetchButton();

    float spamTimer = 0.0f;
    float currentSpamInterval = 0.5f;
    Ref<Button> button;
    bool subscribed = false;
};
