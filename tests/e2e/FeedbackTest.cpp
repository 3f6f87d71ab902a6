// The play scene's touch and pay-out feedback: the coin burst of a closing combo.
#include <gtest/gtest.h>

#include "content/CoinBurst.h"
#include "e2e/PlayFixture.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/LootComboUI.h"

namespace {

using FeedbackTest = PlayFixture;

TEST_F(FeedbackTest, AClosingComboThrowsCoinsThatLandInTheBalance) {
    LoadPlay();
    CoinBurst* burst = Scene().FindFirst<CoinBurst>();
    ASSERT_NE(burst, nullptr);
    TextLabel* balance = burst->balance.Get();
    ASSERT_NE(balance, nullptr);
    const float baseSize = balance->fontSize;
    LootComboUI& combo = LootComboUI::Instance();
    // Nothing flies while the combo is empty or open.
    StepSeconds(combo.comboBuffer + 0.5f);
    EXPECT_EQ(burst->Flying(), 0);
    combo.AddValue(BigAmount(250.0));
    StepSeconds(combo.comboBuffer * 0.5f);
    EXPECT_EQ(burst->Flying(), 0);
    ASSERT_TRUE(StepUntil([&] { return burst->Flying() > 0; }, combo.comboBuffer + 0.5f));
    EXPECT_EQ(burst->Flying(), burst->coins);
    // They land within their flight and the balance swells as they do, then settles.
    bool swelled = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            swelled = swelled || balance->fontSize > baseSize * 1.05f;
            return burst->Flying() == 0;
        },
        burst->flightSeconds + burst->stagger * static_cast<float>(burst->coins) + 0.1f));
    EXPECT_TRUE(swelled);
    StepSeconds(burst->bumpSeconds + 0.1f);
    EXPECT_FLOAT_EQ(balance->fontSize, baseSize);
}

}  // namespace
