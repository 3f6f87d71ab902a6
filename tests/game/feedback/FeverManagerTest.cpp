// Tap fever: pairs of taps within the buffer start it, taps while paired restart it, each start
// and restart announces true and the end announces false once; taps over the UI or during a
// looting touch do not count; both timers run on scaled time.
#include <gtest/gtest.h>

#include <vector>

#include "game/feedback/FeverManager.h"
#include "game/loot/LootRig.h"

namespace {

class FeverManagerTest : public LootRig {
protected:
    void SetUp() override {
        LootRig::SetUp();
        Build();
        Step();
        field = ScreenOf(glm::vec3(1.0f, 2.0f, 0.0f));
        fever->OnFeverStatusChange.Subscribe([this](bool on) { events.push_back(on); });
    }
    void Extra() override { fever = scene.CreateObject("Fever")->AddComponent<FeverManager>(); }
    void TapField() { Tap(1, field); }

    glm::vec2 field{0.0f};
    FeverManager* fever = nullptr;
    std::vector<bool> events;
};

TEST_F(FeverManagerTest, ASingleTapNeverStartsAFever) {
    TapField();
    EXPECT_EQ(fever->TapCount(), 1);
    StepFor(3.0f);
    EXPECT_FALSE(fever->FeverOn());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fever->TapCount(), 0);
}

struct PairCase {
    float gap;
    bool fever;
};

class FeverPairTest : public FeverManagerTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(FeverPairTest, TwoTapsStartAFeverOnlyWithinTheBuffer) {
    TapField();
    StepFor(GetParam().gap);
    TapField();
    EXPECT_EQ(fever->FeverOn(), GetParam().fever);
    EXPECT_EQ(events, GetParam().fever ? std::vector<bool>{true} : std::vector<bool>{});
    // A late second tap counts as a new first tap.
    EXPECT_EQ(fever->TapCount(), GetParam().fever ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Gaps, FeverPairTest,
                         ::testing::Values(PairCase{0.0f, true}, PairCase{0.9f, true},
                                           PairCase{1.1f, false}));

TEST_F(FeverManagerTest, SteadyTapsKeepTheFeverRunningAndItEndsOnceAfterTheLast) {
    // Taps at 0, 0.3 ... 2.1 s. The pair at 0 / 0.3 opens a window to 1.3 s, so 0.6, 0.9 and 1.2
    // restart the fever; 1.5 is a new first tap, 1.8 pairs with it and 2.1 restarts again.
    for (int i = 0; i < 8; ++i) {
        TapField();
        for (int f = 0; f < 18; ++f) {
            if (i > 0) {
                EXPECT_TRUE(fever->FeverOn()) << "tap " << i << " frame " << f;
            }
            Step();
        }
    }
    // Restarts raise true again, without a false in between.
    EXPECT_EQ(events, std::vector<bool>(6, true));
    StepFor(0.6f);  // 0.9 s after the last tap
    EXPECT_TRUE(fever->FeverOn());
    StepFor(0.2f);
    EXPECT_FALSE(fever->FeverOn());
    ASSERT_EQ(events.size(), 7u);
    EXPECT_FALSE(events.back());
    StepFor(2.0f);
    EXPECT_EQ(events.size(), 7u);
}

TEST_F(FeverManagerTest, APairedTapRestartsTheFeverWithoutRenewingTheWindow) {
    TapField();
    StepFor(0.5f);
    TapField();  // paired; the window closes a second from here
    StepFor(0.6f);
    TapField();  // restart at 0.6 s
    EXPECT_EQ(fever->TapCount(), 2);
    StepFor(0.5f);  // 1.1 s after the pair: the window is over, the fever (0.5 s old) is not
    EXPECT_EQ(fever->TapCount(), 0);
    EXPECT_TRUE(fever->FeverOn());
    StepFor(0.6f);
    EXPECT_FALSE(fever->FeverOn());
}

TEST_F(FeverManagerTest, TapsOverTheUiAreIgnored) {
    LeftStripGui gui;
    Touch::SetGuiHook(&gui);
    const glm::vec2 overUi(LeftStripGui::GUI_EDGE / 2.0f, 400.0f);
    Tap(1, overUi);
    Tap(1, overUi);
    EXPECT_FALSE(fever->FeverOn());
    EXPECT_EQ(fever->TapCount(), 0);
}

TEST_F(FeverManagerTest, TapsDuringALootingTouchAreIgnored) {
    Down(1, FloorPoint(0.0f));
    Step();
    ASSERT_FALSE(looter->CanMove());
    // A second finger tapping on the floor arms looting anew with its own down, so its tap
    // is heard during a looting touch, before its finger-up ends it.
    Tap(2, FloorPoint(3.0f));
    Tap(2, FloorPoint(3.0f));
    EXPECT_FALSE(fever->FeverOn());
    EXPECT_EQ(fever->TapCount(), 0);
}

TEST_F(FeverManagerTest, AFingerGoingDownElsewhereEndsTheLootingTouchSoItsTapCounts) {
    Down(1, FloorPoint(0.0f));
    Step();
    Tap(2, field);  // the last finger down decides: off the floor
    EXPECT_TRUE(looter->CanMove());
    EXPECT_EQ(fever->TapCount(), 1);
}

TEST_F(FeverManagerTest, QuickTapsOnTheCollectFloorAreIgnored) {
    Tap(1, FloorPoint(2.0f));
    Tap(1, FloorPoint(2.0f));
    EXPECT_FALSE(fever->FeverOn());
    EXPECT_EQ(fever->TapCount(), 0);
}

TEST_F(FeverManagerTest, AZeroTimeScaleFreezesBothTimers) {
    TapField();
    Time::SetTimeScale(0.0f);
    StepFor(5.0f);
    EXPECT_EQ(fever->TapCount(), 1);
    TapField();
    ASSERT_TRUE(fever->FeverOn());
    StepFor(5.0f);
    EXPECT_TRUE(fever->FeverOn());
    EXPECT_FLOAT_EQ(fever->FeverTimer(), fever->feverDuration);
    Time::SetTimeScale(1.0f);
    StepFor(1.1f);
    EXPECT_FALSE(fever->FeverOn());
}

}  // namespace
