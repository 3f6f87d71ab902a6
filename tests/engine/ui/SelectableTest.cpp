// Selection by a finger going down, the held finger reported every frame, and its end.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Finger.h"

namespace {
// The log keeps the order of all three events, with the finger's index where there is one. Ages
// gets one entry per held report, so its index counts the frames since the finger went down.
class SelectableTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas("world");
        Button* b = MakeButton(canvas, "upgrade", {0, 0});
        selectable = b->GetGameObject()->AddComponent<Selectable>();
        selectable->OnSelected.Subscribe(
            [this](Finger& f) { log.push_back("selected" + std::to_string(f.Index())); });
        selectable->OnSelectedFinger.Subscribe([this](Finger& f) {
            log.push_back("held" + std::to_string(f.Index()));
            ages.push_back(f.Age());
        });
        selectable->OnDeselected.Subscribe([this] { log.push_back("deselected"); });
    }

    Selectable* selectable = nullptr;
    std::vector<std::string> log;
    std::vector<float> ages;
};

using Log = std::vector<std::string>;

// The selecting frame already reports the finger as held, at age 0. Three more frames make five
// log entries and an age of 3 / 60 = 0.05 s. The frame of the lift reports only the end, so the
// held count stays at four.
TEST_F(SelectableTest, ReportsTheHeldFingerEveryFrameUntilItIsLifted) {
    Touch::Inject(2, Screen({0, 0}), true);
    Step();
    EXPECT_EQ(log, (Log{"selected2", "held2"}));
    Step(3);
    EXPECT_EQ(log.size(), 5u);
    ASSERT_EQ(ages.size(), 4u);
    EXPECT_NEAR(ages[3], 3 * DT, 1e-5f);
    EXPECT_EQ(selectable->SelectedFinger(), Touch::FindFinger(2));
    Touch::Inject(2, Screen({0, 0}), false);
    Step();
    EXPECT_EQ(log.back(), "deselected");
    EXPECT_EQ(std::count(log.begin(), log.end(), "held2"), 4);
    Step(3);
    EXPECT_EQ(log.back(), "deselected");
    EXPECT_FALSE(selectable->IsSelected());
    EXPECT_EQ(selectable->SelectedFinger(), nullptr);
}

// Entry i is taken i frames after the finger went down. Entry 12 falls at 0.2 s and is left
// unchecked, as are the others not named here, so the test only brackets the threshold between
// 0.183 and 0.217 s.
TEST_F(SelectableTest, HeldFingerBecomesOldAfterTheTapThreshold) {
    std::vector<bool> old;
    selectable->OnSelectedFinger.Subscribe([&](Finger& f) { old.push_back(f.Old()); });
    Touch::Inject(0, Screen({0, 0}), true);
    Step(15);
    ASSERT_EQ(old.size(), 15u);
    EXPECT_FALSE(old[11]);  // 11 frames: 0.183 s
    EXPECT_TRUE(old[13]);   // 13 frames: 0.217 s
}

// The button reaches 50 units above its centre, so a finger at 500 is well off it. By default the
// reports go on, one from the first frame and two after the slide. With the flag off, the first
// frame away ends the selection, and the second adds nothing.
TEST_F(SelectableTest, SlidingOffKeepsTheSelectionUnlessAskedOtherwise) {
    Touch::Inject(0, Screen({0, 0}), true);
    Step();
    Touch::Inject(0, Screen({0, 500}), true);
    Step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "held0"), 3);
    Touch::Inject(0, Screen({0, 500}), false);
    Step();

    selectable->keepWhenFingerLeaves = false;
    log.clear();
    Touch::Inject(1, Screen({0, 0}), true);
    Step();
    Touch::Inject(1, Screen({0, 500}), true);
    Step(2);
    EXPECT_EQ(log, (Log{"selected1", "held1", "deselected"}));
}

// Tap queues the press and the release before a single step. That is enough for a button click but
// not for a selection, which needs the finger still down in that frame.
TEST_F(SelectableTest, FingerLiftedInTheFrameItWentDownSelectsNothing) {
    Tap(Screen({0, 0}));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(selectable->IsSelected());
}

TEST_F(SelectableTest, FingerElsewhereOrDeactivationEndsOrPreventsSelection) {
    Touch::Inject(0, Screen({0, 400}), true);
    Step(2);
    EXPECT_TRUE(log.empty());
    Touch::Inject(1, Screen({0, 0}), true);
    Step();
    // The finger is still down here, so the end comes from the deactivation alone, and it is
    // reported once over the two frames.
    selectable->GetGameObject()->SetActive(false);
    Step(2);
    EXPECT_EQ(log, (Log{"selected1", "held1", "deselected"}));
}

TEST_F(SelectableTest, CodeCanSelectWhatLiesUnderAFinger) {
    // As the floating-text manager does on every finger down; the UI already did, so this is
    // a no-op for the selectable under the finger and false elsewhere.
    std::vector<bool> results;
    // The first result is true although the finger's selectable is already selected, and the log
    // checked below holds a single selected entry, so asking again does not raise the event twice.
    Touch::OnFingerDown.Subscribe([&](Finger& f) { results.push_back(ui.SelectAt(f)); });
    Touch::Inject(0, Screen({0, 0}), true);
    Touch::Inject(1, Screen({0, 400}), true);
    Step();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(log, (Log{"selected0", "held0"}));
}
}  // namespace
