// The worker panel: built from its template at start, wired to the worker, redrawn on the
// worker's events and on every balance change.
#include "game/ui/FarmerUI.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"

namespace {
// One decimal here, where the build and dig buttons show two.
std::string PriceText(BigAmount price) { return "<sprite=0>" + price.ToString("F1"); }

void Show(const Ref<Button>& b, bool visible) {
    if (b) b->GetGameObject()->SetActive(visible);
}
}  // namespace

// Subscribes to the wallet and the worker, instantiates the panel, collects its parts by object
// name, mirrors it on the right side and ends with a full redraw. The parts must be collected
// before the mirroring and the redraw, which use them. A part missing from the template stays null
// and is skipped wherever it is drawn.
void FarmerUI::Start() {
    Farmer* farmer = GetComponent<Farmer>();
    if (!farmer) throw std::runtime_error("FarmerUI '" + GetGameObject()->name + "' has no Farmer beside it");
    myFarmer = farmer;

    Player::Instance().Money().OnPlayerBalanceChanged.Subscribe(this, &FarmerUI::OnPlayerBalanceChanged);
    farmer->OnLevelUp.Subscribe(this, &FarmerUI::OnFarmerLevelUp);
    farmer->OnUpgrade.Subscribe(this, &FarmerUI::OnFarmerUpgrade);
    farmer->OnUnlock.Subscribe(this, &FarmerUI::OnFarmerUnlock);

    if (!farmerWorldCanvasTemplate) throw std::runtime_error("FarmerUI has no farmerWorldCanvasTemplate");
    Transform* spawn = farmerWorldCanvasSpawn.Get();
    GameObject* panel =
        GetScene().Instantiate(*farmerWorldCanvasTemplate, spawn ? spawn->GetGameObject() : nullptr);
    myFarmerCanvas = panel->GetTransform();
    // A world-space canvas is drawn by the main camera with the world; nothing to bind.

    // Found also while inactive; with two of a name the last one wins.
    const Ref<Farmer> worker = farmer;
    for (Button* b : panel->GetComponentsInChildren<Button>(true)) {
        const std::string& name = b->GetGameObject()->name;
        if (name == "0_Buy Button") {
            buyButton = b;
        } else if (name == "1_Upgrade Button") {
            upgradeButton = b;
            if (Selectable* hold = b->GetGameObject()->GetComponent<Selectable>()) {
                const Ref<Selectable> held = hold;
                // The handler holds references and checks the worker on each call, because the
                // panel's events could outlive him. Without a current UiSystem the finger counts
                // as being on the button.
                hold->OnSelectedFinger.Subscribe(this, [worker, held](Finger& finger) {
                    Farmer* f = worker.Get();
                    if (!f) return;
                    // Repeats only while the finger stays on the button: slid off, it holds
                    // nothing, and the hold starts over when it comes back.
                    UiSystem* ui = UiSystem::Current();
                    const bool onButton =
                        !ui || ui->HitTest(finger.ScreenPosition()).selectable == held.Get();
                    if (onButton)
                        f->UpgradeButtonSpam(finger);
                    else
                        f->UpgradeButtonSpamStep(false);
                });
            }
        } else if (name == "2_MAX Button") {
            maxButton = b;
        }
    }
    if (Button* b = buyButton.Get())
        b->OnClick.Subscribe(this, [worker] {
            if (Farmer* f = worker.Get()) f->Unlock();
        });
    // A click and a hold are separate paths on the same button: the click calls UpgradeButton, the
    // hold handler above calls the Spam methods.
    if (Button* b = upgradeButton.Get())
        b->OnClick.Subscribe(this, [worker] {
            if (Farmer* f = worker.Get()) f->UpgradeButton();
        });

    // Unlike the buttons and labels, the bar is found only while active, and the first match wins.
    // A template with the bar switched off would leave xpFillImage null, and the fill would never
    // be drawn.
    for (Image* image : panel->GetComponentsInChildren<Image>(false)) {
        if (image->GetGameObject()->name == "0_XPBar") {
            xpFillImage = image;
            break;
        }
    }
    for (TextLabel* label : panel->GetComponentsInChildren<TextLabel>(true)) {
        const std::string& name = label->GetGameObject()->name;
        if (name == "Current Level")
            currentLevelText = label;
        else if (name == "Price Text")
            upgradePriceText = label;
        else if (name == "Buy Price Text")
            buyPriceText = label;
    }

    // Panels of right-side miners face the other way and sit at the right-side depth.
    if (GetTransform()->GetPosition().x > 0.0f) {
        Transform* t = panel->GetTransform();
        const glm::vec3 p = t->GetLocalPosition();
        // The depth is reflected, not shifted: with rightSideOffsetZ 4, a panel at z 1 moves to 3.
        t->SetLocalPosition(glm::vec3(p.x, p.y, rightSideOffsetZ - p.z));
        // Multiplied on the right, so the half turn is about the panel's own vertical axis,
        // whatever its present rotation.
        t->SetLocalRotation(t->GetLocalRotation() *
                            glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        if (TextLabel* level = currentLevelText.Get()) {
            Transform* lt = level->GetTransform();
            glm::vec3 lp = lt->GetLocalPosition();
            // The half turn reverses the panel's x axis; negating the label's offset, say 0.3 to
            // -0.3, makes up for that.
            lp.x = -lp.x;
            lt->SetLocalPosition(lp);
        }
    }

    // Written before the redraw below, which replaces the upgrade price with "MAX" for a worker
    // already at the top level.
    const std::string price = PriceText(farmer->GetCost());
    if (buyPriceText) buyPriceText->text = price;
    if (upgradePriceText) upgradePriceText->text = price;
    OnFarmerUnlock();
}

// Redraws everything, and so also serves as the first draw at the end of Start. The balance step
// is needed because an unlock changes which button has to be checked against the wallet.
void FarmerUI::OnFarmerUnlock() {
    OnFarmerUpgrade();
    OnFarmerLevelUp();
    OnPlayerBalanceChanged();
    UpdateUI();
}

void FarmerUI::OnFarmerUpgrade() { SetXPFill(); }

void FarmerUI::OnFarmerLevelUp() {
    Farmer* farmer = myFarmer.Get();
    if (!farmer) return;
    // A new level can change both the experience and the amount required, so the fill is worked
    // out again.
    SetXPFill();
    // Levels count from 0 and are shown from 1; widening first keeps the addition from overflowing
    // an int.
    if (currentLevelText)
        currentLevelText->text = std::to_string(static_cast<long long>(farmer->CurrentLevel()) + 1);
    if (upgradePriceText) upgradePriceText->text = PriceText(farmer->GetCost());
    UpdateUI();
    // Must follow the price text and UpdateUI above, since it overrides the price with "MAX". The
    // upgrade button is disabled here and stays so, as OnPlayerBalanceChanged leaves it alone at
    // the top level.
    if (farmer->CurrentLevel() == FarmManager::Instance().MaxFarmerLevel()) {
        if (xpFillImage) xpFillImage->GetGameObject()->SetActive(false);
        if (upgradePriceText) upgradePriceText->text = "MAX";
        if (upgradeButton) upgradeButton->interactable = false;
    }
}

// Only the button that applies is touched: buy while locked, upgrade below the top level. GetCost
// is asked afresh each time, so the check follows the current price.
void FarmerUI::OnPlayerBalanceChanged() {
    Farmer* farmer = myFarmer.Get();
    if (!farmer) return;
    if (!farmer->IsUnlocked()) {
        if (buyButton) buyButton->interactable = Player::Instance().Money().HasMoney(farmer->GetCost());
    } else if (farmer->CurrentLevel() < FarmManager::Instance().MaxFarmerLevel()) {
        if (upgradeButton)
            upgradeButton->interactable = Player::Instance().Money().HasMoney(farmer->GetCost());
    }
}

// Picks the visible parts from the lock and the level. With a top level of 10, a worker at 9 shows
// upgrade button, level and bar; at 10 the maximum button and level; a locked one just the buy
// button.
void FarmerUI::UpdateUI() {
    Farmer* farmer = myFarmer.Get();
    if (!farmer) return;
    const int maxLevel = FarmManager::Instance().MaxFarmerLevel();
    bool buy = false, upgrade = false, max = false, level = false, bar = false;
    if (!farmer->IsUnlocked()) {
        buy = true;
    } else if (farmer->CurrentLevel() < maxLevel) {
        upgrade = level = bar = true;
    } else if (farmer->CurrentLevel() == maxLevel) {
        max = level = true;
    } else {
        return;  // past the top level the panel is left as it is
    }
    Show(buyButton, buy);
    Show(upgradeButton, upgrade);
    Show(maxButton, max);
    if (currentLevelText) currentLevelText->GetGameObject()->SetActive(level);
    if (xpFillImage) xpFillImage->GetGameObject()->SetActive(bar);
}

void FarmerUI::SetXPFill() {
    Farmer* farmer = myFarmer.Get();
    Image* image = xpFillImage.Get();
    if (!farmer || !image) return;
    // Gaining 30 of 120 fills the bar to 0.25. A requirement of 0 gives an empty bar instead of a
    // division by zero.
    const int required = farmer->GetExpRequired();
    image->fillAmount =
        required != 0 ? static_cast<float>(farmer->CurrentXP()) / static_cast<float>(required) : 0.0f;
}
