// The dig button: price text, affordability, the press, and showing and hiding.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/DigButton.h"
#include "game/workers/MineTestKit.h"

namespace {
// Fixture with a dig price of 150 that rises to 200 after one dig, so the cases can sit just
// below, on or above a known price. Build ends with one step, so the button has started before a
// test looks at it.
class DigButtonTest : public MineTest {
protected:
    void Build(double balance) {
        MakePlayer(balance);
        MakeRoster();
        MakeDigButton();
        BuildMine();
        // Has to be set before Step, where the first price is written; without it the label reads
        // 1.00, as in the test of the hidden button below.
        digManager->digCostEquation = Line(150.0, 50.0);
        // Layer 1 fully bought, so the button is offered at start.
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_1", 1);
        Step();
        button = digButton->GetGameObject()->GetComponent<Button>();
    }

    Button* button = nullptr;
};

TEST_F(DigButtonTest, ShowsThePriceWithTheCoinAndTwoDecimals) {
    Build(0);
    ASSERT_TRUE(digButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(priceLabel->text, "<sprite=0>150.00");
    EXPECT_EQ(digButton->GetPricetTextRef(), priceLabel);
}

TEST_F(DigButtonTest, InteractableExactlyWhenAffordable) {
    Build(149.0);
    EXPECT_FALSE(button->interactable);
    // 149.99 is one cent short, and taking 0.50 from 150.00 leaves 149.50, short again. No step
    // runs in between, so the button has to follow the balance changes themselves.
    money->AddMoney(BigAmount(0.99));
    EXPECT_FALSE(button->interactable);
    money->AddMoney(BigAmount(0.01));  // exactly the price
    EXPECT_TRUE(button->interactable);
    money->UseMoney(BigAmount(0.5));
    EXPECT_FALSE(button->interactable);
}

TEST_F(DigButtonTest, PressSpendsDigsAndHidesEvenWhenTheNextDigIsAffordable) {
    Build(1e6);
    button->OnClick.Subscribe(digButton, &DigButton::DigFurther);  // the scene's binding
    int dug = 0;
    digManager->OnLayerDug.Subscribe([&](int) { ++dug; });
    button->Click();
    EXPECT_EQ(dug, 1);
    // 999850 is left, far above the next price of 200, so the hiding can't come from a lack of
    // money.
    EXPECT_EQ(BigAmount::Compare(money->Balance(), BigAmount(1e6 - 150.0)), 0);
    EXPECT_EQ(digManager->LastDugLayer(), 2);
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());
}

TEST_F(DigButtonTest, ShowingRefreshesThePriceAndStateFirst) {
    Build(0);
    digManager->DigDeeper();  // price moves to 200 while the button is hidden
    digButton->HideButton();
    // The money arrives while the button is hidden, and no step follows ShowButton, so that call
    // itself has to bring label and state up to date.
    money->AddMoney(BigAmount(500.0));
    digButton->ShowButton();
    EXPECT_TRUE(digButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(priceLabel->text, "<sprite=0>200.00");
    EXPECT_TRUE(button->interactable);
}

TEST_F(DigButtonTest, ButtonBuiltHiddenIsStillFoundAndShownWithItsPrice) {
    MakePlayer(1000);
    MakeRoster();
    MakeDigButton();
    // Build doesn't fit here: the button has to be inactive before the mine is built and the first
    // step runs.
    digButton->GetGameObject()->SetActive(false);
    BuildMine();
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_1", 1);
    Step();
    EXPECT_EQ(&DigButton::Instance(), digButton);
    EXPECT_TRUE(digButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(priceLabel->text, "<sprite=0>1.00");
    EXPECT_TRUE(digButton->GetGameObject()->GetComponent<Button>()->interactable);
}

TEST_F(DigButtonTest, MissingInstanceNamesTheClass) {
    try {
        (void)DigButton::Instance();
        // Reached only if Instance returns; this test makes no button, so it has to throw.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "DigButton is missing!");
    }
}
}  // namespace
