// The wallet's operations: change, reconcile the HUD counters (spends only), save, announce.
#include "game/player/PlayerMoney.h"

#include "game/foundations/SaveSystem.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/MoneyUI.h"

void PlayerMoney::Init() { balance = SaveSystem::GetBigAmount(PLAYER_BALANCE_KEY, BigAmount(startingMoneh)); }

void PlayerMoney::AddMoney(BigAmount moneyToGet) {
    balance = balance + moneyToGet;
    SaveSystem::SetBigAmount(PLAYER_BALANCE_KEY, balance);
    OnPlayerBalanceChanged.Raise();
}

void PlayerMoney::UseMoney(BigAmount moneyToUse) {
    balance = balance - moneyToUse;
    MoneyUI& shown = MoneyUI::Instance();
    if (shown.DisplayedMoney() >= moneyToUse) {
        // A combo still open keeps its amount and reaches the counter when it closes.
        shown.AddToDisplayedBalance(moneyToUse * -1.0);
    } else {
        // The shown balance cannot pay: show the true one, which already holds the open
        // combo's money, and drop the combo so that it is not counted twice.
        shown.ResetDisplayedBalance();
        LootComboUI::Instance().ResetDisplayedBalance();
    }
    SaveSystem::SetBigAmount(PLAYER_BALANCE_KEY, balance);
    OnPlayerBalanceChanged.Raise();
}
