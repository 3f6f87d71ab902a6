// The HUD's balance counter: "<sprite=0>" (the coin) and the shown balance. The shown balance
// is its own value, moved by the same amounts as the wallet except for loot money, which
// arrives only when its combo closes; so it lags the wallet while a combo is open.
// Expects Player (restored at creation) when it starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"

class TextLabel;

class MoneyUI : public Component {
public:
    // The scene's balance counter; throws "MoneyUI is missing!" when there is none.
    [[nodiscard]] static MoneyUI& Instance();

    Ref<TextLabel> playerDisplayedBalance;
    // Laid out by the scene; nothing writes it.
    Ref<TextLabel> perSecDisplay;

    [[nodiscard]] BigAmount DisplayedMoney() const { return displayedMoney; }

    // Shows the wallet's balance.
    void Start() override;

    // valueToAdd may be negative (a spend).
    void AddToDisplayedBalance(BigAmount valueToAdd);
    // Shows the wallet's balance again.
    void ResetDisplayedBalance();
    // Rewrites the label from the shown balance ("F1").
    void UpdateDisplayedBalance();

private:
    BigAmount displayedMoney;
};
