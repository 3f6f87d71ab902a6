// Floating texts: the exact text, where they appear, how fast they rise and fade, how long they
// live, and that a pooled copy handed out again is driven by one rise only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/TextLabel.h"
#include "game/feedback/GUIManager.h"

namespace {

// One step of 1/60 s; the expected heights and alphas below are counted in these steps.
constexpr float DT = 1.0f / 60.0f;

// Spawns texts through GUIManager under a panel canvas or one of two shop canvases, then steps the
// engine and reads the label's position, colour and active state. The spawn call already performs
// the first step of the rise, so a label read straight after it is one frame along, and
// expectations count that extra step. A finished copy goes inactive and back to the pool, which is
// why tests look at ActiveSelf and FreeCount.
class GUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        gui = scene().CreateObject("gui")->AddComponent<GUIManager>();
        gui->floatingText = &textTemplate;
        canvas = scene().CreateObject("panelCanvas");
        canvas->GetTransform()->SetPosition(glm::vec3(4.0f, -10.0f, 2.0f));
        // The order sets the floor index: floor 0 is the canvas at y 20, floor 1 the one at y 30.
        for (float y : {20.0f, 30.0f}) {
            GameObject* shop = scene().CreateObject("shopCanvas");
            shop->GetTransform()->SetPosition(glm::vec3(7.0f, y, 1.0f));
            gui->shopWorldCanvases.emplace_back(shop->GetTransform());
        }
        engine.Step(DT);
    }
    Scene& scene() { return engine.GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(DT);
    }
    // The text most recently put under parent.
    TextLabel* LastText(Transform* parent) {
        const auto& children = parent->Children();
        // Takes the last child as the newest, and gives null when parent has no children. With
        // several pooled copies under one parent, a reused one need not be last.
        return children.empty() ? nullptr : children.back()->GetGameObject()->GetComponent<TextLabel>();
    }

    // Must stay above the engine: members are destroyed in reverse order, so the template outlives
    // the scene and the manager that points to it.
    Template textTemplate{"FloatingText", [](GameObject& root) { root.AddComponent<TextLabel>(); }};
    Engine engine;
    GUIManager* gui = nullptr;
    GameObject* canvas = nullptr;
};

struct TextCase {
    double amount;
    const char* expected;
};

class GUIManagerTextTest : public GUIManagerTest, public ::testing::WithParamInterface<TextCase> {};

// F1 shapes only amounts without a suffix: 7.5 stays 7.5, while 1500 is written with two decimals
// as 1.50K.
TEST_P(GUIManagerTextTest, OreTextIsTheCoinTagThenTheAmountInF1) {
    gui->SpawnFloatingTextAtFarmable(BigAmount(GetParam().amount), canvas->GetTransform(), 2.0f);
    TextLabel* label = LastText(canvas->GetTransform());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, GUIManagerTextTest,
                         ::testing::Values(TextCase{7.5, "<sprite=0>7.5"}, TextCase{0.0, "<sprite=0>0.0"},
                                           TextCase{1500.0, "<sprite=0>1.50K"},
                                           TextCase{2500000.0, "<sprite=0>2.50M"}));

TEST_F(GUIManagerTest, ShopTextTakesItsTextAsGivenAtTheFloorsCanvas) {
    gui->SpawnFloatingTextAtShop("12.3K", 1);
    Transform* floor = gui->shopWorldCanvases[1].Get();
    TextLabel* label = LastText(floor);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "<sprite=0>12.3K");
    // (0, 0) range: world x 0, not an offset from the canvas at x 7; the first rise step has
    // already lifted it by one frame.
    const glm::vec3 p = label->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_NEAR(p.y, 30.0f + 5.0f * DT, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 1.0f);
    // Only floors 0 and 1 exist, so index 2 must throw instead of reading past the list.
    EXPECT_THROW(gui->SpawnFloatingTextAtShop("1", 2), std::out_of_range);
}

TEST_F(GUIManagerTest, ShopTextXIsDrawnFromTheRange) {
    // Chosen so that world x and an offset cannot be confused: offsets from the canvas at x 7
    // would land between 5 and 10, wholly outside this range.
    gui->floatingTextMinMaxX = glm::vec2(-2.0f, 3.0f);
    Transform* floor = gui->shopWorldCanvases[0].Get();
    for (int i = 0; i < 20; ++i) {
        gui->SpawnFloatingTextAtShop("1", 0);
        const float x = LastText(floor)->GetTransform()->GetPosition().x;
        EXPECT_GE(x, -2.0f);
        EXPECT_LE(x, 3.0f);
    }
}

TEST_F(GUIManagerTest, OreTextStartsAboveTheCanvasPointTowardTheCamera) {
    gui->SpawnFloatingTextAtFarmable(BigAmount(1.0), canvas->GetTransform(), 2.0f);
    TextLabel* label = LastText(canvas->GetTransform());
    const glm::vec3 p = label->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    // Three units above the canvas plus one step of 5/60, about -6.917.
    EXPECT_NEAR(p.y, -10.0f + 3.0f + 5.0f * DT, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f - 1.26f, 1e-5f);
    EXPECT_EQ(label->GetTransform()->GetParent(), canvas->GetTransform());
}

TEST_F(GUIManagerTest, OreTextRisesFadesAtOnePerSecondAndLivesTwoSeconds) {
    // Red is a marker: finding white right after the spawn shows that the first rise step ran
    // inside the call.
    gui->textColor = Color::Red();  // overwritten by the first rise
    gui->SpawnFloatingTextAtFarmable(BigAmount(1.0), canvas->GetTransform(), 2.0f);
    TextLabel* label = LastText(canvas->GetTransform());
    EXPECT_EQ(gui->textColor, Color::White());
    // Read after that first step, so the height differences below cover only the frames stepped
    // here, while alpha has lost one step more.
    const float y0 = label->GetTransform()->GetPosition().y;

    Frames(30);  // half a second
    EXPECT_NEAR(label->GetTransform()->GetPosition().y - y0, 5.0f * 0.5f, 1e-3f);
    // 30 frames plus the step made by the spawn: 1 - 31/60 is about 0.483.
    EXPECT_NEAR(label->color.a, 1.0f - 31.0f * DT, 1e-4f);
    EXPECT_FLOAT_EQ(label->color.r, 1.0f);

    Frames(60);  // 1.5 s: invisible, still rising, alpha not clamped
    // After 91 steps alpha is about -0.517, yet the copy stays active because its lifetime ends
    // it, not its fade.
    EXPECT_LT(label->color.a, 0.0f);
    EXPECT_TRUE(label->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(label->GetTransform()->GetPosition().y - y0, 5.0f * 1.5f, 1e-3f);

    // Brings the total to 121 frames, just past the two seconds.
    Frames(31);
    EXPECT_FALSE(label->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ObjectPool::FreeCount(textTemplate), 1);
}

TEST_F(GUIManagerTest, ShopTextLeavesAtAboutThreeQuartersOpacity) {
    gui->SpawnFloatingTextAtShop("5", 0);
    TextLabel* label = LastText(gui->shopWorldCanvases[0].Get());
    float lastAlpha = label->color.a;
    int frames = 0;
    // The frame cap ends the loop if the text never leaves, so the test fails instead of hanging.
    while (label->GetGameObject()->ActiveSelf() && frames < 100) {
        // Stored before the step, so it keeps the value from the last frame in which the text was
        // still active.
        lastAlpha = label->color.a;
        engine.Step(DT);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    // A quarter lost in half a second means shop texts fade at 0.5 per second, half the rate of
    // ore texts.
    EXPECT_NEAR(lastAlpha, 0.75f, 0.02f);
}

TEST_F(GUIManagerTest, ACopyHandedOutAgainIsDrivenByItsNewRiseOnly) {
    gui->SpawnFloatingTextAtFarmable(BigAmount(1.0), canvas->GetTransform(), 0.5f);
    TextLabel* first = LastText(canvas->GetTransform());
    while (first->GetGameObject()->ActiveSelf()) engine.Step(DT);

    // Handed out again before the old rise's next step.
    gui->SpawnFloatingTextAtFarmable(BigAmount(2.0), canvas->GetTransform(), 2.0f);
    TextLabel* second = LastText(canvas->GetTransform());
    // The rest proves something only if the pool really returned the same copy.
    ASSERT_EQ(second, first);
    const float y0 = second->GetTransform()->GetPosition().y;
    const float a0 = second->color.a;
    Frames(30);
    // Two rises driving the one label would lift it 5 units in this half second, not 2.5.
    EXPECT_NEAR(second->GetTransform()->GetPosition().y - y0, 5.0f * 0.5f, 1e-3f);
    EXPECT_NEAR(a0 - second->color.a, 0.5f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(GUIManagerTest, AnOreTextNeverRisesPastItsLimit) {
    // At 5 units a second this limit is reached in 0.16 s, within ten steps, long before the
    // text's two seconds are over.
    gui->farmableTextMaxRise = 0.8f;
    gui->SpawnFloatingTextAtFarmable(BigAmount(1.0), canvas->GetTransform(), 2.0f);
    TextLabel* label = LastText(canvas->GetTransform());
    // Worked out from the canvas, since the label itself has already risen one step when it can
    // first be read.
    const float start = -10.0f + 3.0f;
    float highest = label->GetTransform()->GetPosition().y;
    // 119 frames and the spawn's own step make 120, which keeps the reading within the two-second
    // life.
    for (int i = 0; i < 119; ++i) {
        Frames(1);
        highest = std::max(highest, label->GetTransform()->GetPosition().y);
    }
    EXPECT_LE(highest, start + 0.8f + 1e-4f);
    EXPECT_NEAR(highest, start + 0.8f, 1e-3f);  // it does rise, up to the limit
    // Shop texts keep their own rise.
    gui->SpawnFloatingTextAtShop("5", 0);
    TextLabel* shop = LastText(gui->shopWorldCanvases[0].Get());
    Frames(24);
    // 25 steps lift it about 2.08 units, well past the 0.8 limit for ore texts and still inside
    // its half-second life.
    EXPECT_NEAR(shop->GetTransform()->GetPosition().y - 20.0f, 5.0f * 25.0f * DT, 1e-3f);
}

// The window runs from the hit that started the text, not from the latest one. The last spawn
// comes 35 frames, about 0.58 s, after the first hit but only 15 frames, 0.25 s, after the fifth;
// a window renewed by each hit would still be open and show 900.0.
TEST_F(GUIManagerTest, HitsOfOnePointWithinTheWindowAddUpInOneText) {
    gui->farmableTextMergeWindow = 0.5f;
    GameObject* other = scene().CreateObject("otherCanvas");
    // Five quick hits at one point, one at another point between them.
    for (int i = 0; i < 5; ++i) {
        gui->SpawnFloatingTextAtFarmable(BigAmount(150.0), canvas->GetTransform(), 2.0f);
        if (i == 2) gui->SpawnFloatingTextAtFarmable(BigAmount(7.0), other->GetTransform(), 2.0f);
        Frames(5);
    }
    // Collects the texts of active children only, as copies that have finished may still hang
    // under the parent.
    auto live = [](Transform* parent) {
        std::vector<std::string> texts;
        for (Transform* child : parent->Children())
            if (child->GetGameObject()->ActiveSelf())
                texts.push_back(child->GetGameObject()->GetComponent<TextLabel>()->text);
        return texts;
    };
    // Five hits of 150, all within 20 frames of the first, make one text of 750.
    EXPECT_EQ(live(canvas->GetTransform()), std::vector<std::string>{"<sprite=0>750.0"});
    // The 7 came between hits on the panel canvas, so sums are kept apart by point and a hit
    // elsewhere does not break a running one.
    EXPECT_EQ(live(other->GetTransform()), std::vector<std::string>{"<sprite=0>7.0"});
    // Past the window a new text starts and the old one gives way: one text per point.
    Frames(10);
    gui->SpawnFloatingTextAtFarmable(BigAmount(150.0), canvas->GetTransform(), 2.0f);
    Frames(1);
    // The old text had more than a second of its two left, so it is gone because the new one
    // replaced it.
    EXPECT_EQ(live(canvas->GetTransform()), std::vector<std::string>{"<sprite=0>150.0"});
}

}  // namespace
