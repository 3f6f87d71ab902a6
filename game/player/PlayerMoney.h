// The player's wallet. Every change is written through to the preferences store at once and
// then announced; the HUD's balance counter is fed by the callers, except that a spend also
// reconciles the counters (see UseMoney). Restored by Player at creation.
#pragma once
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/foundations/BigAmount.h"

class PlayerMoney : public Component {
public:
    static constexpr const char* PLAYER_BALANCE_KEY = "PLAYER_BALANCE";

    // Raised after every change of the balance, once the store holds the new value.
    Event<> OnPlayerBalanceChanged;

    // The balance of a new game.
    double startingMoneh = 0.0;

    [[nodiscard]] BigAmount Balance() const { return balance; }

    // Balance := the stored amount, or startingMoneh when nothing is stored. Writes nothing.
    void Init();
    // Credits the balance, saves it, raises OnPlayerBalanceChanged. The balance counter is not
    // touched: callers feed it (loot money reaches it only when its combo closes).
    void AddMoney(BigAmount moneyToGet);
    // Debits without checking (callers check HasMoney first; the balance may go negative).
    // Then the counters: if the shown balance covers the amount it drops by it, else the
    // balance counter jumps to the true balance and the pending loot combo is dropped.
    // Then saves and raises OnPlayerBalanceChanged. Needs MoneyUI (and, in the second case,
    // LootComboUI) in the scene.
    void UseMoney(BigAmount moneyToUse);
    // Balance >= amountToHave. A NaN price (or balance) compares level with everything, so it
    // is refused here: nothing is bought for an amount that is not a number.
    [[nodiscard]] bool HasMoney(BigAmount amountToHave) const {
        if (std::isnan(amountToHave.Coefficient()) || std::isnan(balance.Coefficient())) return false;
        return balance >= amountToHave;
    }

private:
    BigAmount balance;
};
