// The upgrade button's price, experience bar, press and hold-to-repeat.
#include "game/ui/UpgradeButton.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/ui/BuildButton.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceManager.h"

UpgradeButton& UpgradeButton::Instance() {
    // The search has to include hidden objects, because HideButton deactivates the object this
    // component sits on.
    return SceneInstance<UpgradeButton>::GetIncludingHidden("UpgradeButton");
}

void UpgradeButton::Start() {
    currentSpamInterval = startingSpamInterval;
    FetchButton();
    UpdateButtonUI();
    // The flag keeps a repeated Start from subscribing twice.
    if (!subscribed) {
        Player::Instance().Money().OnPlayerBalanceChanged.Subscribe(this, &UpgradeButton::UpdateButtonUI);
        subscribed = true;
    }
}

Button* UpgradeButton::FetchButton() {
    // Looked up on first use, because ShowButton can reach this through UpdateButtonUI before
    // Start has run.
    if (!button) button = GetComponent<Button>();
    return button.Get();
}

void UpgradeButton::UpdateButtonUI() {
    SurfaceManager& surface = SurfaceManager::Required();
    const BigAmount price = surface.GetCurrentUpgradeCost();
    if (const Shopkeeper* keeper = surface.LastUnlockedShopkeeper())
        if (Image* fill = currentShopkeeperXPfillImage.Get()) {
            // A shopkeeper at 3 of 12 fills 0.25 of the bar; a requirement of 0 gives an empty bar
            // instead of a division by zero.
            const int required = keeper->GetExpRequired();
            fill->fillAmount =
                required != 0 ? static_cast<float>(keeper->CurrentXP()) / static_cast<float>(required) : 0.0f;
        }
    if (TextLabel* label = priceText.Get()) label->text = "<sprite=0>" + price.ToString("F2");
    // UpgradeButtonSpam also reads this flag, so it stops the hold as well as the press.
    if (Button* b = FetchButton()) b->interactable = Player::Instance().Money().HasMoney(price);
}

void UpgradeButton::ShowButton() {
    // Refreshed before activation, so the button does not appear with an old price.
    UpdateButtonUI();
    if (Image* fill = currentShopkeeperXPfillImage.Get()) fill->GetGameObject()->SetActive(true);
    GetGameObject()->SetActive(true);
}

void UpgradeButton::HideButton() {
    if (Image* fill = currentShopkeeperXPfillImage.Get()) fill->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(false);
}

void UpgradeButton::UpgradeShopkeeper() {
    currentSpamInterval = startingSpamInterval;
    SurfaceManager& surface = SurfaceManager::Required();
    // Read before the upgrade, which can change the cost. The balance is not tested here: the
    // press relies on interactable, and the hold checks HasMoney first.
    const BigAmount price = surface.GetCurrentUpgradeCost();
    Player::Instance().Money().UseMoney(price);
    Haptics::Play(Haptics::Kind::SoftImpact);
    surface.UpgradeLastShopkeeper();
    // Needed after the upgrade, since any refresh set off by the payment still saw the old cost
    // and experience.
    UpdateButtonUI();
    const Shopkeeper* keeper = surface.LastUnlockedShopkeeper();
    // Once hidden, the button fails the ActiveInHierarchy test in UpgradeButtonSpam, so a finger
    // still down buys nothing more.
    if (keeper && keeper->IsMaxed()) {
        BuildButton& build = BuildButton::Instance();
        if (surface.ReachedMax())
            build.ShowMaxButton();
        else
            build.ShowButton();
        HideButton();
    }
}

void UpgradeButton::UpgradeButtonSpam() {
    const BigAmount price = SurfaceManager::Required().GetCurrentUpgradeCost();
    const Button* b = FetchButton();
    if (GetGameObject()->ActiveInHierarchy() && Player::Instance().Money().HasMoney(price) && b &&
        b->interactable) {
        // A frame either adds time or upgrades. With an interval of 0.5 and frames of 0.25 s, two
        // frames fill the timer and the third buys.
        if (spamTimer < currentSpamInterval) {
            spamTimer += Time::DeltaTime();
        } else {
            spamTimer = 0.0f;
            // The shortened interval the hold would move to; the upgrade sets the starting one
            // again, so the repeats keep the starting pace.
            currentSpamInterval = std::max(minimumSpamInterval, currentSpamInterval - spamIntervalStep());
            UpgradeShopkeeper();
        }
        return;
    }
    // When the money runs out or the button is hidden or disabled, the wait starts again from
    // zero.
    spamTimer = 0.0f;
    currentSpamInterval = startingSpamInterval;
}
