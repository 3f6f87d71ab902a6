// The balance counter's shown amount and its label.
#include "game/ui/MoneyUI.h"

#include "engine/ui/TextLabel.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"

MoneyUI& MoneyUI::Instance() { return SceneInstance<MoneyUI>::Get("MoneyUI"); }

void MoneyUI::Start() {
    displayedMoney = Player::Instance().Money().Balance();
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
    if (TextLabel* label = playerDisplayedBalance.Get())
        label->text = "<sprite=0>" + displayedMoney.ToString("F1");
}
