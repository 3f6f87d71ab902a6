// The first-time hints in the real play scene: each shows for a new game at its moment, goes
// when the player has done what it teaches, and stays gone after a restart on the same save;
// the edge marker points to an affordable purchase out of view and brings it into view.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "e2e/SaveFileFixture.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/feedback/CameraScroll.h"
#include "game/feedback/FeverManager.h"
#include "game/hints/FeverHint.h"
#include "game/hints/LevelUpHint.h"
#include "game/hints/PurchaseMarker.h"
#include "game/hints/SweepHint.h"
#include "game/loot/CameraLooter.h"

namespace {

class HintsFixture : public SaveFileFixture {
protected:
    bool Shown(const char* name) { return Named(name).ActiveInHierarchy(); }

    void SetCameraY(float y) {
        Transform* cam = MainCamera().GetTransform();
        glm::vec3 p = cam->GetPosition();
        p.y = y;
        cam->SetPosition(p);
    }
    CameraScroll& Scroll() { return *MainCamera().GetComponent<CameraScroll>(); }

    // Waits for pieces in the tray, then one finger down on the tray's floor, over every lying
    // piece in turn, and up.
    void CollectWithASweep() {
        SetCameraY(Scroll().LowerBound());
        ASSERT_TRUE(StepUntil([&] { return !LyingPieces().empty(); }, 120.0f)) << "no piece landed";
        ASSERT_NO_FATAL_FAILURE(SweepOverEveryPiece());
    }

    // Two quick taps in the middle of the play field, above the tray.
    void DoubleTap() {
        SetCameraY(Scroll().LowerBound());
        const glm::vec2 p = ScreenOf(MainCamera().GetTransform()->GetPosition() + glm::vec3(0, 3.0f, 0));
        Tap(2, p);
        Tap(2, p);
    }

    void FillTheLevelBar() { XP().GetXP(XP().xpRequiredEq.GetIntValueAtLevel(XP().Level())); }
};

// One hint: the object it shows, its save key, how play reaches its moment and how the player
// does what it teaches.
struct HintCase {
    const char* name;
    const char* visual;
    const char* key;
    std::function<void(HintsFixture&)> reachMoment;
    std::function<void(HintsFixture&)> learn;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class HintsTest : public HintsFixture, public testing::WithParamInterface<HintCase> {
protected:
    void Reach() { GetParam().reachMoment(*this); }
    void Learn() { GetParam().learn(*this); }

public:
    // The fixture's helpers, for the case table.
    static void Sweep(HintsFixture& f) { static_cast<HintsTest&>(f).CollectWithASweep(); }
    static void Fever(HintsFixture& f) { static_cast<HintsTest&>(f).DoubleTap(); }
    static void FillBar(HintsFixture& f) { static_cast<HintsTest&>(f).FillTheLevelBar(); }
    static void PressLevelUp(HintsFixture& f) {
        auto& t = static_cast<HintsTest&>(f);
        t.Tap(3, CenterOf(t.Named("Level Up Button")));
    }
    static void PlayAMinute(HintsFixture& f) {
        auto& t = static_cast<HintsTest&>(f);
        t.StepSeconds(58.0f);
        ASSERT_FALSE(t.Shown("Fever Hint")) << "shown before a minute of play";
        t.StepSeconds(3.0f);
    }
};

TEST_P(HintsTest, ShowsAtItsMomentGoesWhenLearntAndStaysGoneAfterARestart) {
    const HintCase& c = GetParam();
    LoadPlay();
    ASSERT_NO_FATAL_FAILURE(Reach());
    Step(2);
    EXPECT_TRUE(Shown(c.visual)) << "a new game shows it at its moment";
    EXPECT_EQ(Preferences::GetInt(c.key, 0), 0);

    ASSERT_NO_FATAL_FAILURE(Learn());
    Step(2);
    EXPECT_FALSE(Shown(c.visual)) << "learnt";
    EXPECT_EQ(Preferences::GetInt(c.key, 0), 1);

    Restart();
    ASSERT_NO_FATAL_FAILURE(Reach());
    Step(2);
    EXPECT_FALSE(Shown(c.visual)) << "the save remembers it was learnt";
}

INSTANTIATE_TEST_SUITE_P(EachHint, HintsTest,
                         testing::Values(HintCase{"Sweep", "Sweep Hint", SweepHint::DONE_KEY,
                                                  [](HintsFixture&) {}, &HintsTest::Sweep},
                                         HintCase{"Fever", "Fever Hint", FeverHint::DONE_KEY,
                                                  &HintsTest::PlayAMinute, &HintsTest::Fever},
                                         HintCase{"LevelUp", "Level Up Hint", LevelUpHint::DONE_KEY,
                                                  &HintsTest::FillBar, &HintsTest::PressLevelUp}),
                         [](const testing::TestParamInfo<HintCase>& info) {
                             return std::string(info.param.name);
                         });

// Hints never take a touch: only the marker is hit by one.
TEST_F(HintsFixture, HintsLetTouchesThroughToWhatLiesBehind) {
    auto expectNoTouchTarget = [&](const char* name) {
        GameObject& hint = Named(name);
        ASSERT_TRUE(hint.ActiveInHierarchy()) << name;
        for (Widget* w : hint.GetComponentsInChildren<Widget>(true)) EXPECT_FALSE(w->raycastTarget) << name;
        EXPECT_TRUE(hint.GetComponentsInChildren<Collider>(true).empty()) << name;
    };
    LoadPlay();
    Step();
    expectNoTouchTarget("Sweep Hint");
    StepSeconds(61.0f);
    expectNoTouchTarget("Fever Hint");
    FillTheLevelBar();
    Step(2);
    expectNoTouchTarget("Level Up Hint");
}

// Where the camera is put, how deep the mine is, and where the marker must point.
struct MarkerCase {
    const char* name;
    int digs;
    bool cameraAtTop;
    bool pointsUp;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class MarkerTest : public HintsFixture, public testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, PointsToAnAffordablePurchaseOutOfViewAndItsTapBringsItThere) {
    const MarkerCase& c = GetParam();
    LoadPlay();
    for (int i = 0; i < c.digs; ++i) Dig().DigDeeper();
    Step();
    // The view follows the digs down to the tray first.
    ASSERT_TRUE(StepUntil([&] { return !Scroll().Travelling(); }, 10.0f));
    GameObject& marker = Named("Purchase Marker");
    auto* pointer = Scene().FindFirst<PurchaseMarker>();
    ASSERT_NE(pointer, nullptr);
    const float half = MainCamera().orthographicSize;
    SetCameraY(c.cameraAtTop ? Scroll().UpperBound() : Scroll().LowerBound());
    StepSeconds(0.6f);
    EXPECT_FALSE(marker.ActiveInHierarchy()) << "nothing is affordable yet";

    // Enough for the first miner's upgrade, too little for any hire.
    Money().UseMoney(Money().Balance());
    Money().AddMoney(BigAmount(12.5));
    StepSeconds(0.6f);
    ASSERT_TRUE(marker.ActiveInHierarchy());
    Button* target = pointer->Target();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetGameObject()->name, "1_Upgrade Button");
    EXPECT_TRUE(target->interactable);
    EXPECT_EQ(pointer->PointsUp(), c.pointsUp);
    EXPECT_EQ(Named("Purchase Marker Label").GetComponent<TextLabel>()->text,
              c.pointsUp ? PurchaseMarker::UP_TEXT : PurchaseMarker::DOWN_TEXT);
    const float targetY = target->GetTransform()->GetPosition().y;
    const float camY = MainCamera().GetTransform()->GetPosition().y;
    EXPECT_EQ(targetY > camY, c.pointsUp);
    const glm::vec2 at = CenterOf(marker);
    EXPECT_EQ(at.y < MainCamera().ScreenSize().y * 0.5f, c.pointsUp) << "at the edge it points to";

    Tap(1, at);
    EXPECT_TRUE(StepUntil(
        [&] { return std::fabs(MainCamera().GetTransform()->GetPosition().y - targetY) < half * 0.5f; },
        5.0f))
        << "the tap brings the purchase into view";
    Step();
    EXPECT_FALSE(marker.ActiveInHierarchy()) << "the purchase is in view";
}

INSTANTIATE_TEST_SUITE_P(BothEdges, MarkerTest,
                         testing::Values(MarkerCase{"Below", 0, true, false},
                                         MarkerCase{"Above", 4, false, true}),
                         [](const testing::TestParamInfo<MarkerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
