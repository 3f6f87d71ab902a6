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
    // Seconds the label takes to count up to a raised balance (a pay-out); a lowered one (a
    // spend) shows at once. The shown balance itself is exact at once. 0 shows every change at once.
    float countUpSeconds = 0.0f;

    [[nodiscard]] BigAmount DisplayedMoney() const { return displayedMoney; }
    // What the label reads now: DisplayedMoney, or on its way up to it.
    [[nodiscard]] BigAmount LabelMoney() const { return labelMoney; }

    // Shows the wallet's balance.
    void Start() override;
    // The count-up.
    void Update() override;

    // valueToAdd may be negative (a spend).
    void AddToDisplayedBalance(BigAmount valueToAdd);
    // Shows the wallet's balance again.
    void ResetDisplayedBalance();
    // Rewrites the label from the shown balance ("F1").
    void UpdateDisplayedBalance();

private:
    void WriteLabel();

    BigAmount displayedMoney;
    BigAmount labelMoney;
    // The count under way: from, to, and seconds into it.
    bool counting = false;
    BigAmount countFrom;
    BigAmount countTo;
    float countElapsed = 0.0f;
};
