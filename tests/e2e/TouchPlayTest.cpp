// Fingers on the real play scene, injected as the window would feed them: a sweep over the
// collect tray, double taps for a fever, and holding a miner's upgrade button (and sliding off).
#include <gtest/gtest.h>

#include <functional>

#include "e2e/PlayFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/feedback/CameraScroll.h"
#include "game/feedback/FeverManager.h"
#include "game/foundations/SaveSystem.h"
#include "game/loot/CameraLooter.h"
#include "game/loot/LootableData.h"
#include "game/ui/FarmerUI.h"
#include "game/workers/Ore.h"
#include "game/world/DigLayer.h"

namespace {

class TouchPlayTest : public PlayFixture {
protected:
    // The view as far down as the scroll allows: the first miners and the tray are on screen.
    void LookDown() {
        Transform* cam = MainCamera().GetTransform();
        const CameraScroll* scroll = cam->GetGameObject()->GetComponent<CameraScroll>();
        glm::vec3 p = cam->GetPosition();
        p.y = scroll->LowerBound();
        cam->SetPosition(p);
    }
    // A point of the tray's floor (where a finger arms looting) at the height of its middle.
    glm::vec2 FloorPoint(float worldX) {
        const GameObject* floor = nullptr;
        const LayerMask bottom = CameraLooter::Instance().bottomLayer;
        for (Collider* c : Scene().FindAll<Collider>())
            if (bottom.Contains(c->GetGameObject()->layer)) floor = c->GetGameObject();
        if (!floor) throw std::runtime_error("no collect floor");
        glm::vec3 p = floor->GetTransform()->GetPosition();
        p.x = worldX;
        return ScreenOf(p);
    }
    // A point of the play field over neither the UI nor the tray.
    glm::vec2 FieldPoint() {
        const glm::vec2 p = ScreenOf(Dig().DigLayers()[1]->GetTransform()->GetPosition());
        if (Touch::IsOverGui(p)) throw std::runtime_error("the field point is under the UI");
        return p;
    }
    Button& UpgradeButtonOf(int id) {
        Transform* panel = Worker(id).GetGameObject()->GetComponent<FarmerUI>()->MyFarmerCanvas();
        Transform* t = panel->Find("1_Upgrade Button");
        if (!t) throw std::runtime_error("no upgrade button");
        return *t->GetGameObject()->GetComponent<Button>();
    }
    static FeverManager& Fever() { return FeverManager::Instance(); }
};

TEST_F(TouchPlayTest, ASweepCollectsALyingPieceWhichPaysOnce) {
    LoadPlay();
    LookDown();
    ASSERT_TRUE(StepUntil([&] { return !LyingPieces().empty(); }, 60.0f)) << "no piece reached the tray";
    LootableOre* piece = LyingPieces().front();
    const glm::vec3 at = piece->GetTransform()->GetPosition();
    const LootableData& data = *piece->Data();
    // The only miner at work is the first one.
    const auto* ore = dynamic_cast<const Ore*>(Worker(0).farmables.front().Get());
    ASSERT_NE(ore, nullptr);
    const double balanceBefore = Money().Balance().Coefficient();
    const int xpBefore = XP().CurrentXP();
    const long long strikesBefore = Stats().Strikes();
    ASSERT_EQ(Money().Balance().Magnitude(), 0);

    // Down on the floor beside the piece, across it, and up.
    const glm::vec2 start = FloorPoint(at.x > 0.0f ? at.x - 2.0f : at.x + 2.0f);
    Touch::Inject(1, start, true);
    Step();
    for (int i = 1; i <= 6; ++i) {
        Touch::Inject(1, start + (ScreenOf(at) - start) * (static_cast<float>(i) / 6.0f), true);
        Step();
    }
    Touch::Inject(1, ScreenOf(at), false);
    Step();
    EXPECT_TRUE(piece->IsLooted());
    EXPECT_EQ(Stats().LootCollected(), 1);

    // The flight ends: it pays, and the piece goes back to the pool in the same frame.
    ASSERT_TRUE(StepUntil([&] { return XP().CurrentXP() != xpBefore; }, 4.0f));
    EXPECT_EQ(XP().CurrentXP(), xpBefore + data.GetXP());
    const double earnedByStrikes =
        static_cast<double>(Stats().Strikes() - strikesBefore) * ore->MoneyPerHit().Coefficient();
    EXPECT_DOUBLE_EQ(Money().Balance().Coefficient(), balanceBefore + earnedByStrikes + data.rewardD);
    EXPECT_FALSE(piece->GetGameObject()->ActiveInHierarchy());
    // Nothing more comes of it.
    StepSeconds(3.0f);
    EXPECT_EQ(XP().CurrentXP(), xpBefore + data.GetXP());
    EXPECT_EQ(Stats().LootCollected(), 1);
}

TEST_F(TouchPlayTest, AFingerDownOffTheTrayCollectsNothing) {
    LoadPlay();
    LookDown();
    ASSERT_TRUE(StepUntil([&] { return !LyingPieces().empty(); }, 60.0f));
    LootableOre* piece = LyingPieces().front();
    const glm::vec2 over = ScreenOf(piece->GetTransform()->GetPosition());
    const glm::vec2 start = FieldPoint();
    Touch::Inject(1, start, true);
    Step();
    Touch::Inject(1, over, true);
    Step(3);
    Touch::Inject(1, over, false);
    Step();
    EXPECT_FALSE(piece->IsLooted());
    EXPECT_EQ(Stats().LootCollected(), 0);
}

enum class Where { Field, Panel, Tray };

struct TapCase {
    const char* name;
    Where where;
    int gapFrames;  // between the two taps
    bool fever;
};

class FeverTapTest : public TouchPlayTest, public testing::WithParamInterface<TapCase> {};

TEST_P(FeverTapTest, TwoQuickTapsOnTheFieldStartAFever) {
    const TapCase& c = GetParam();
    LoadPlay();
    LookDown();
    Step();
    glm::vec2 at = FieldPoint();
    if (c.where == Where::Panel) at = CenterOf(*UpgradeButtonOf(0).GetGameObject());
    // A tap on the tray's floor is a looting touch: it is reported before the finger-up ends it.
    if (c.where == Where::Tray) at = FloorPoint(0.0f);
    ASSERT_EQ(Touch::IsOverGui(at), c.where == Where::Panel);
    Tap(1, at);
    Step(c.gapFrames);
    Tap(1, at);
    EXPECT_EQ(Fever().FeverOn(), c.fever);
    EXPECT_EQ(Stats().FeverStarts(), c.fever ? 1 : 0);
    if (c.fever) {
        // A third tap while the pair's window is open restarts the fever: still one start.
        Tap(1, at);
        EXPECT_TRUE(Fever().FeverOn());
        EXPECT_EQ(Stats().FeverStarts(), 1);
    }
}

// feverBuffer is 0.5 s in the design data.
INSTANTIATE_TEST_SUITE_P(Taps, FeverTapTest,
                         testing::Values(TapCase{"OnTheField", Where::Field, 4, true},
                                         TapCase{"OverAPanel", Where::Panel, 4, false},
                                         TapCase{"OnTheTray", Where::Tray, 4, false},
                                         TapCase{"TooFarApart", Where::Field, 45, false}),
                         [](const testing::TestParamInfo<TapCase>& info) {
                             return std::string(info.param.name);
                         });

struct HoldCase {
    const char* name;
    int frames;  // the finger stays down this many frames
    int fewest;
    int most;
    int slidFrames = 0;  // then it slides off the button and stays down there; 0: lifted on it
};

class HoldUpgradeTest : public TouchPlayTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(HoldUpgradeTest, HoldingTheUpgradeButtonRepeats) {
    const HoldCase& c = GetParam();
    // Money for many upgrades: 1 million.
    SaveSystem::SetBigAmount(PlayerMoney::PLAYER_BALANCE_KEY, BigAmount(1.0, 2));
    LoadPlay();
    LookDown();
    Step();
    Farmer& miner = Worker(0);
    int purchases = 0;
    miner.OnUpgrade.Subscribe([&] { ++purchases; });
    miner.OnLevelUp.Subscribe([&] { ++purchases; });
    Button& button = UpgradeButtonOf(0);
    ASSERT_TRUE(button.interactable);
    const glm::vec2 at = CenterOf(*button.GetGameObject());

    Touch::Inject(1, at, true);
    Step(c.frames);
    if (c.slidFrames > 0) {
        // Off the button the hold stops, and a finger lifted there does not click.
        const glm::vec2 off = FieldPoint();
        Touch::Inject(1, off, true);
        Step(c.slidFrames);
        Touch::Inject(1, off, false);
    } else {
        Touch::Inject(1, at, false);
    }
    Step();
    EXPECT_GE(purchases, c.fewest);
    EXPECT_LE(purchases, c.most);
}

// A press is one purchase; held, one more each 0.125 s once the finger counts as held (0.2 s).
INSTANTIATE_TEST_SUITE_P(Holds, HoldUpgradeTest,
                         testing::Values(HoldCase{"Tap", 1, 1, 1}, HoldCase{"OneSecond", 60, 6, 8},
                                         HoldCase{"TwoSeconds", 120, 13, 16},
                                         HoldCase{"SlidOffAfterOneSecond", 60, 5, 7, 120}),
                         [](const testing::TestParamInfo<HoldCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
