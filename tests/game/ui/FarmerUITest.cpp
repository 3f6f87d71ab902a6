// The worker panel: built from its template, wired to the worker, and its states (locked,
// affordable or not, upgrading, MAX), texts, mirroring and hold-to-repeat.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/FarmerUI.h"
#include "game/workers/MineTestKit.h"

namespace {
// The panel as content builds it: every part the panel looks up by name, plus decoys that the
// lookup rules must skip.
Template PanelTemplate() {
    return Template{"Panel", [](GameObject& root) {
                        Scene& s = root.GetScene();
                        // The offset differs on each axis, and the level text below sits off
                        // centre at x 0.3, so a turned or shifted panel can be told from an
                        // untouched one.
                        root.GetTransform()->SetLocalPosition(glm::vec3(0.5f, 1.0f, 0.2f));
                        root.AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
                        s.CreateObject("0_Buy Button", &root)->AddComponent<Button>();
                        GameObject* up = s.CreateObject("1_Upgrade Button", &root);
                        up->AddComponent<Button>();
                        // The hold test presses through this Selectable, while single presses go
                        // through the Button on the same object.
                        up->AddComponent<Selectable>();
                        s.CreateObject("2_MAX Button", &root)->AddComponent<Button>();
                        // An inactive bar of the same name comes first: only active images count.
                        GameObject* hiddenBar = s.CreateObject("0_XPBar", &root);
                        hiddenBar->AddComponent<Image>();
                        hiddenBar->SetActive(false);
                        s.CreateObject("0_XPBar", &root)->AddComponent<Image>();
                        GameObject* level = s.CreateObject("Current Level", &root);
                        level->AddComponent<TextLabel>();
                        level->GetTransform()->SetLocalPosition(glm::vec3(0.3f, 0.0f, 0.0f));
                        // Lies two levels below the root, so a search of the direct children would
                        // miss it. Its name is also the tail of "Buy Price Text", so matching part
                        // of a name could pick the wrong label.
                        s.CreateObject("Price Text", s.CreateObject("Holder", up))->AddComponent<TextLabel>();
                        s.CreateObject("Buy Price Text", &root)->AddComponent<TextLabel>();
                    }};
}

// Runs one worker and its panel in a scene with touch input. A test stores its preferences first,
// then calls Build, then Start. Build creates the worker with index 0, which is why the stored
// keys end in _0, and Start steps the engine and collects the parts to check.
class FarmerUITest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        // Touch state is static and outlives a test, so fingers left by an earlier one have to be
        // cleared.
        Touch::Reset();
        engine.AddSystem(&touch);
    }
    // The touch system dies before the fixture's engine, which must not call it then.
    void TearDown() override {
        engine.RemoveSystem(&touch);
        MineTest::TearDown();
    }

    // A worker at x with its panel, initialised as the roster would; the panel starts at the
    // next step. Prices are 10 per curve level; maxLevel levels of 5 experience each.
    void Build(double balance, float x = -3.0f, int maxLevel = 10) {
        MakePlayer(balance);
        MakeRoster(5);
        // Set before the worker is initialised, so that a stored level meets the right limit: with
        // 3 here, a stored level 3 has to start in MAX.
        roster->maxFarmerLevel = maxLevel;
        // Stays open until Build returns, so the template, the spawn point and the worker's Init
        // are all in place before it closes.
        Scene::Batch batch(scene);
        GameObject* o = scene.CreateObject("Miner");
        o->GetTransform()->SetPosition(glm::vec3(x, -3.0f, 0.0f));
        worker = o->AddComponent<Farmer>();
        panel = o->AddComponent<FarmerUI>();
        panel->farmerWorldCanvasTemplate = &panelTemplate;
        panel->farmerWorldCanvasSpawn = scene.CreateObject("Spawn", o)->GetTransform();
        worker->Init(0);
    }

    // Call after Build. The panel makes its copy of the template during the step, so the canvas
    // can't be looked up earlier.
    void Start() {
        Step();
        GameObject* copy = panel->MyFarmerCanvas()->GetGameObject();
        // The argument true takes in inactive objects too: with a locked worker the upgrade and
        // MAX buttons are hidden, yet the tests need them.
        for (Button* b : copy->GetComponentsInChildren<Button>(true)) {
            if (b->GetGameObject()->name == "0_Buy Button") buy = b;
            if (b->GetGameObject()->name == "1_Upgrade Button") upgrade = b;
            if (b->GetGameObject()->name == "2_MAX Button") max = b;
        }
        for (TextLabel* l : copy->GetComponentsInChildren<TextLabel>(true)) {
            if (l->GetGameObject()->name == "Current Level") level = l;
            if (l->GetGameObject()->name == "Price Text") price = l;
            if (l->GetGameObject()->name == "Buy Price Text") buyPrice = l;
        }
        // Two images share the bar's name. The inactive decoy is created first, so the last one
        // found is the bar in use; adding an image after it in the template would break this.
        bar = copy->GetComponentsInChildren<Image>(true).back();
    }

    static bool Shown(const Component* c) { return c->GetGameObject()->ActiveSelf(); }

    // Shown parts in the order buy, upgrade, MAX, level text, bar.
    [[nodiscard]] std::string ShownParts() const {
        // One character per part, a dash for a hidden one: an unlocked worker below the top level
        // gives "-U-LX". A failed comparison then shows the whole state at once.
        std::string out;
        out += Shown(buy) ? "B" : "-";
        out += Shown(upgrade) ? "U" : "-";
        out += Shown(max) ? "M" : "-";
        out += Shown(level) ? "L" : "-";
        out += Shown(bar) ? "X" : "-";
        return out;
    }

    Template panelTemplate = PanelTemplate();
    TouchSystem touch;
    Farmer* worker = nullptr;
    FarmerUI* panel = nullptr;
    // Null until Start fills them from the panel's copy, not from the template.
    Button* buy = nullptr;
    Button* upgrade = nullptr;
    Button* max = nullptr;
    TextLabel* level = nullptr;
    TextLabel* price = nullptr;
    TextLabel* buyPrice = nullptr;
    Image* bar = nullptr;
};

TEST_F(FarmerUITest, BuildsOneCopyUnderTheSpawnPoint) {
    Build(0);
    Start();
    EXPECT_EQ(panel->worldCanvasSpawn()->ChildCount(), 1);
    EXPECT_EQ(panel->worldCanvasSpawn()->GetChild(0), panel->MyFarmerCanvas());
    EXPECT_EQ(panel->MyFarmerCanvas()->GetLocalPosition(), glm::vec3(0.5f, 1.0f, 0.2f));
}

TEST_F(FarmerUITest, LockedUnaffordableBuyButtonWaitsForTheMoney) {
    Build(4);
    Start();
    EXPECT_EQ(ShownParts(), "B----");
    EXPECT_FALSE(buy->interactable);
    EXPECT_EQ(buyPrice->text, "<sprite=0>10.0");
    EXPECT_EQ(price->text, "<sprite=0>10.0");
    // 4 + 5 = 9 is still short of 10, and one more coin reaches the exact price. No step runs, so
    // the button has to react to the balance change itself.
    money->AddMoney(BigAmount(5.0));
    EXPECT_FALSE(buy->interactable);
    money->AddMoney(BigAmount(1.0));
    EXPECT_TRUE(buy->interactable);
}

TEST_F(FarmerUITest, BuyingSwitchesToTheUpgradeStateAtOnce) {
    Preferences::SetInt("CURRENT_FARMER_XP_0", 2);
    Build(15);
    Start();
    buy->Click();
    EXPECT_TRUE(worker->IsUnlocked());
    EXPECT_EQ(ShownParts(), "-U-LX");
    // The label shows the level plus one, so level 0 reads "1". The stored experience of 2 was
    // there before the purchase and must show in the bar.
    EXPECT_EQ(level->text, "1");
    EXPECT_FLOAT_EQ(bar->fillAmount, 2.0f / 5.0f);
    EXPECT_FALSE(upgrade->interactable);  // 5 left, the upgrade costs 10
}

TEST_F(FarmerUITest, UpgradeMovesTheBarOnly) {
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Build(25);
    Start();
    EXPECT_TRUE(upgrade->interactable);
    upgrade->Click();
    // One press adds one experience of the five needed. Level and price depend on the level alone
    // here, so both stay as they were.
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f / 5.0f);
    EXPECT_EQ(level->text, "1");
    EXPECT_EQ(price->text, "<sprite=0>10.0");
    EXPECT_TRUE(upgrade->interactable);  // 15 left
    upgrade->Click();
    EXPECT_FALSE(upgrade->interactable);  // 5 left
}

TEST_F(FarmerUITest, LevelUpRefreshesLevelAndPrice) {
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Build(1000);
    Start();
    // Five presses at 10 each fill level 0 exactly, so level 1 starts with an empty bar and a
    // price of 20.
    for (int i = 0; i < 5; ++i) upgrade->Click();
    EXPECT_EQ(worker->CurrentLevel(), 1);
    EXPECT_EQ(level->text, "2");
    EXPECT_EQ(price->text, "<sprite=0>20.0");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(FarmerUITest, ReachingTheTopLevelShowsMaxForGood) {
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Preferences::SetInt("CURRENT_FARMER_LEVEL_0", 1);
    Preferences::SetInt("CURRENT_FARMER_XP_0", 4);
    Build(1000, -3.0f, 2);
    Start();
    EXPECT_EQ(ShownParts(), "-U-LX");
    upgrade->Click();
    EXPECT_EQ(worker->CurrentLevel(), 2);
    EXPECT_EQ(ShownParts(), "--ML-");
    EXPECT_EQ(level->text, "3");
    EXPECT_EQ(price->text, "MAX");
    EXPECT_FALSE(upgrade->interactable);
    // A balance change normally updates the button; at the top level it must neither enable it
    // again nor overwrite "MAX".
    money->AddMoney(BigAmount(1e6));
    EXPECT_FALSE(upgrade->interactable);
    EXPECT_EQ(price->text, "MAX");
}

// No press leads to MAX here, so the panel has to work the state out from the stored level when it
// starts.
TEST_F(FarmerUITest, RestoredAtTheTopLevelStartsInMax) {
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Preferences::SetInt("CURRENT_FARMER_LEVEL_0", 3);
    Build(1000, -3.0f, 3);
    Start();
    EXPECT_EQ(ShownParts(), "--ML-");
    EXPECT_EQ(price->text, "MAX");
}

class FarmerUIMirrorTest : public FarmerUITest, public ::testing::WithParamInterface<float> {};

TEST_P(FarmerUIMirrorTest, OnlyPanelsRightOfTheShaftCentreAreMirrored) {
    const float x = GetParam();
    Build(0, x);
    Start();
    const Transform* t = panel->MyFarmerCanvas();
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().y, 1.0f);
    // A mirrored panel faces the other way: its z becomes -0.106 - 0.2 = -0.306 and the level text
    // moves from x 0.3 to -0.3, while the panel's own x and y stay.
    if (x > 0.0f) {
        EXPECT_FLOAT_EQ(t->GetLocalPosition().z, -0.106f - 0.2f);
        EXPECT_NEAR(t->Forward().z, -1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(level->GetTransform()->GetLocalPosition().x, -0.3f);
    } else {
        EXPECT_FLOAT_EQ(t->GetLocalPosition().z, 0.2f);
        EXPECT_NEAR(t->Forward().z, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(level->GetTransform()->GetLocalPosition().x, 0.3f);
    }
}

// Zero is the boundary: a worker exactly at the centre is not mirrored.
INSTANTIATE_TEST_SUITE_P(WorldX, FarmerUIMirrorTest, ::testing::Values(3.0f, 0.0f, -3.0f));

TEST_F(FarmerUITest, HoldingTheUpgradeButtonRepeatsOnceTheFingerIsHeld) {
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Build(1e9);
    // 1000 experience per level keeps the worker from levelling up during the hold, so the repeats
    // alone are counted.
    roster->xpToLevelUpEquation = Line(1000.0, 0.0);
    Start();
    Touch::Inject(1, 10.0f, 10.0f, true);
    // The step lets the touch system take in the injected finger, which FindFinger has to return
    // on the next line.
    Step(1, 0.03f);
    upgrade->GetGameObject()->GetComponent<Selectable>()->Select(*Touch::FindFinger(1));
    int upgrades = 0;
    worker->OnUpgrade.Subscribe([&] { ++upgrades; });
    Step(6, 0.03f);  // 0.18 s down: within the tap threshold
    EXPECT_EQ(upgrades, 0);
    Step(1, 0.03f);  // held: the first hold of the run repeats at once
    EXPECT_EQ(upgrades, 1);
    // 0.12 s, just under the interval, so no second repeat yet.
    Step(4, 0.03f);
    EXPECT_EQ(upgrades, 1);
    Step(1, 0.03f);  // 0.15 s later: past the 0.125 s interval
    EXPECT_EQ(upgrades, 2);
    Touch::Inject(1, 10.0f, 10.0f, false);
    // 0.3 s would be room for two more repeats if the release did not end the hold.
    Step(10, 0.03f);
    EXPECT_EQ(upgrades, 2);
}
}  // namespace
