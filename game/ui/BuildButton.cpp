// The build button's price, affordability, maximum state and press.
#include "game/ui/BuildButton.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/ui/UpgradeButton.h"
#include "game/world/SurfaceManager.h"

BuildButton& BuildButton::Instance() { return SceneInstance<BuildButton>::GetIncludingHidden("BuildButton"); }

// The flag keeps a repeated Start from subscribing twice, which would run the refresh twice per
// balance change.
void BuildButton::Start() {
    FetchButton();
    if (!subscribed) {
        Player::Instance().Money().OnPlayerBalanceChanged.Subscribe(this, &BuildButton::UpdateButtonUI);
        subscribed = true;
    }
}

// Looked up on first need, since a refresh can come before Start has run.
Button* BuildButton::FetchButton() {
    if (!button) button = GetComponent<Button>();
    return button.Get();
}

// The marker's own active flag is the maximum state; no separate field records it, so whatever
// shows or hides the marker also changes whether UpdateButtonUI may enable the button.
bool BuildButton::InMaxState() const {
    const GameObject* marker = maxButton.Get();
    return marker && marker->ActiveSelf();
}

void BuildButton::UpdateButtonUI() {
    const BigAmount price = SurfaceManager::Required().GetCurrentBuildCost();
    if (TextLabel* label = priceText.Get()) label->text = "<sprite=0>" + price.ToString("F2");
    if (Button* b = FetchButton())
        b->interactable = !InMaxState() && Player::Instance().Money().HasMoney(price);
}

void BuildButton::ShowButton() {
    UpdateButtonUI();
    GetGameObject()->SetActive(true);
    if (GameObject* marker = maxButton.Get()) marker->SetActive(false);
    // The marker was hidden after the refresh: a button leaving its maximum state (a save
    // edited by hand) must not stay unpressable.
    UpdateButtonUI();
}

void BuildButton::HideButton() {
    GetGameObject()->SetActive(false);
    if (GameObject* marker = maxButton.Get()) marker->SetActive(false);
}

void BuildButton::ShowMaxButton() {
    GetGameObject()->SetActive(true);
    if (Button* b = FetchButton()) b->interactable = false;
    // With the marker active, later balance changes cannot make the button pressable again,
    // however much money there is.
    if (GameObject* marker = maxButton.Get()) marker->SetActive(true);
}

void BuildButton::BuildFloor() {
    SurfaceManager& surface = SurfaceManager::Required();
    const BigAmount price = surface.GetCurrentBuildCost();
    // UseMoney does not check the balance; the button's interactable flag is what keeps an
    // unaffordable press out. Its balance event already runs UpdateButtonUI, but before the floor
    // is built, hence the second refresh after BuildHigher.
    Player::Instance().Money().UseMoney(price);
    Haptics::Play(Haptics::Kind::SoftImpact);
    surface.BuildHigher();
    UpdateButtonUI();
    if (UpgradeButton* upgrade = upgradeButton.Get()) upgrade->UpdateButtonUI();
}
