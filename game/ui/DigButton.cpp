// The dig button's price, affordability and press.
#include "game/ui/DigButton.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/world/DigManager.h"

namespace {
constexpr const char* PRICE_TEXT_NAME = "Price Text";
}

DigButton& DigButton::Instance() { return SceneInstance<DigButton>::GetIncludingHidden("DigButton"); }

void DigButton::Start() {
    FetchButton();
    GetPricetTextRef();
    UpdateButtonUI();
    Player::Instance().Money().OnPlayerBalanceChanged.Subscribe(this, &DigButton::UpdateButtonUI);
}

Button* DigButton::FetchButton() {
    if (!button) button = GetComponent<Button>();
    return button.Get();
}

// Searches active labels only, stopping at the first match. When none is found it returns null and
// leaves priceText as it was.
TextLabel* DigButton::GetPricetTextRef() {
    for (TextLabel* label : GetGameObject()->GetComponentsInChildren<TextLabel>(false)) {
        if (label->GetGameObject()->name == PRICE_TEXT_NAME) {
            priceText = label;
            return label;
        }
    }
    return nullptr;
}

void DigButton::UpdateButtonUI() {
    const BigAmount price = DigManager::Instance().GetCurrentDigCost();
    // Tried again at each refresh while the label is missing, so a refresh before Start, or one
    // made while the label was inactive, does not leave it unfound for good.
    if (!priceText) GetPricetTextRef();
    if (TextLabel* label = priceText.Get()) label->text = "<sprite=0>" + price.ToString("F2");
    if (Button* b = FetchButton()) b->interactable = Player::Instance().Money().HasMoney(price);
}

void DigButton::ShowButton() {
    UpdateButtonUI();
    // While hidden the price label is not active, so it can only be found once shown.
    const bool labelWasMissing = !priceText;
    GetGameObject()->SetActive(true);
    // The first refresh had no label to write to; without this one the price would stay unwritten
    // until the next balance change.
    if (labelWasMissing) UpdateButtonUI();
}

void DigButton::HideButton() { GetGameObject()->SetActive(false); }

void DigButton::DigFurther() {
    // Read before DigDeeper, so that the player pays the price of the dig being bought. UseMoney
    // itself checks nothing and relies on the button being pressable only when affordable.
    const BigAmount price = DigManager::Instance().GetCurrentDigCost();
    Player::Instance().Money().UseMoney(price);
    DigManager::Instance().DigDeeper();
    HideButton();
}
