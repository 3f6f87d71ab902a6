// The balance counter's shown amount and its label.
#include "game/ui/MoneyUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"

MoneyUI& MoneyUI::Instance() { return SceneInstance<MoneyUI>::Get("MoneyUI"); }

void MoneyUI::Start() {
    displayedMoney = Player::Instance().Money().Balance();
    // Setting the label's value equal first makes UpdateDisplayedBalance write it at once instead
    // of counting up from zero.
    labelMoney = displayedMoney;
    UpdateDisplayedBalance();
}

void MoneyUI::AddToDisplayedBalance(BigAmount valueToAdd) {
    displayedMoney = displayedMoney + valueToAdd;
    UpdateDisplayedBalance();
}

void MoneyUI::ResetDisplayedBalance() {
    displayedMoney = Player::Instance().Money().Balance();
    UpdateDisplayedBalance();
}

void MoneyUI::UpdateDisplayedBalance() {
    if (countUpSeconds > 0.0f && displayedMoney > labelMoney) {
        // The same target again (the combo counter adds zero every frame) keeps the count going.
        if (counting && displayedMoney == countTo) return;
        counting = true;
        // A raise during a count starts a new one from what the label reads now. With the label at
        // 140 on its way to 150, adding 30 counts from 140 to 180 over the full countUpSeconds.
        countFrom = labelMoney;
        countTo = displayedMoney;
        countElapsed = 0.0f;
        return;
    }
    // Reached when the balance fell, equals the label or counting is off; it also drops a count
    // under way.
    counting = false;
    labelMoney = displayedMoney;
    WriteLabel();
}

void MoneyUI::Update() {
    if (!counting) return;
    countElapsed += Time::DeltaTime();
    const float f = std::min(1.0f, countElapsed / countUpSeconds);
    if (f >= 1.0f) {
        counting = false;
        // Ends on the exact balance, free of rounding from the eased product.
        labelMoney = displayedMoney;
    } else {
        // Fast at first, settling on the value.
        const float eased = 1.0f - (1.0f - f) * (1.0f - f) * (1.0f - f);
        // Halfway through, f = 0.5 gives eased = 1 - 0.125 = 0.875, so a count from 100 to 200
        // reads 187.5.
        labelMoney = countFrom + (countTo - countFrom) * static_cast<double>(eased);
    }
    WriteLabel();
}

void MoneyUI::WriteLabel() {
    if (TextLabel* label = playerDisplayedBalance.Get())
        label->text = "<sprite=0>" + labelMoney.ToString("F1");
}
