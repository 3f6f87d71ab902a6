// The demo scene played headless: balls land in the tray and take its colour, a finger swept
// over them collects them into the coin counter and the pool hands them out again, the switch
// gates the counter button, the figure's clip event counts strikes, the sparks end in their
// point, the agent walks between its flags; and the frame after three seconds matches its
// reference picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/DemoScene.h"
#include "content/demo/DemoBall.h"
#include "content/demo/DemoBallSpawner.h"
#include "content/demo/DemoCoins.h"
#include "content/demo/DemoPatrol.h"
#include "content/demo/DemoPressCounter.h"
#include "content/demo/DemoStrikeCounter.h"
#include "content/demo/DemoSweep.h"
#include "content/demo/DemoToggle.h"
#include "content/demo/DemoTray.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/ImageCompare.h"  // the reference-image diff of the rendering tests
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/png/PngBackend.h"
#include "engine/render/sdl/FontNotFoundError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneLookup.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr uint32_t SEED = 20240611;
constexpr int SETTLE_FRAMES = 180;

class DemoSceneTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Touch::Reset();
        Physics::ResetSettings();
        Random::Seed(SEED);
        Preferences::UseMemory();
        engine.AddSystem(&physics);
        engine.AddSystem(&touch);
        engine.LoadScene(DemoScene::Build());
    }
    void TearDown() override {
        engine.LoadScene(std::make_unique<Scene>());
        engine.RemoveSystem(&touch);
        engine.RemoveSystem(&physics);
        Touch::Reset();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(DT);
    }
    [[nodiscard]] GameObject& Object(const char* name) { return ObjectNamed(engine.GetScene(), name); }
    template <class T>
    [[nodiscard]] T& Get(const char* name) {
        return ComponentOn<T>(engine.GetScene(), name);
    }
    [[nodiscard]] std::vector<DemoBall*> Balls() { return Get<DemoBallSpawner>(DemoScene::SPAWNER).Balls(); }
    [[nodiscard]] glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(Camera::Main()->WorldToScreen(world));
    }
    // A finger down and up on the middle of a widget, a frame each.
    void Tap(const char* name) {
        const glm::vec2 at = Get<Image>(name).ScreenRect().Center();
        Touch::Inject(0, at, true);
        engine.Step(DT);
        Touch::Inject(0, at, false);
        engine.Step(DT);
    }

    // Declared before the engine: it still calls them while it closes.
    PhysicsWorld physics;
    UiSystem ui;
    TouchSystem touch;
    Engine engine;
};

TEST_F(DemoSceneTest, BallsLandInTheTrayAndTakeItsColour) {
    Steps(SETTLE_FRAMES);
    const DemoBallSpawner& spawner = Get<DemoBallSpawner>(DemoScene::SPAWNER);
    const std::vector<DemoBall*> balls = Balls();
    ASSERT_EQ(static_cast<int>(balls.size()), spawner.count);

    // The trigger zone, in world space.
    const Transform& zone = *Object(DemoScene::TRAY_TRIGGER).GetTransform();
    const glm::vec3 c = zone.GetPosition();
    const float halfWidth = 1.83f, halfHeight = 0.475f;
    int inTray = 0;
    for (const DemoBall* ball : balls) {
        const glm::vec3 p = ball->GetTransform()->GetPosition();
        const bool inside = std::abs(p.x - c.x) < halfWidth && std::abs(p.y - c.y) < halfHeight;
        if (ball->InTray()) {
            ++inTray;
            EXPECT_TRUE(inside) << "ball at " << p.x << ", " << p.y << " counted in the tray";
            EXPECT_EQ(ball->GetComponent<CircleRenderer>()->color, ball->trayColor);
        } else {
            // Still falling from the spawner, above the tray.
            EXPECT_GT(p.y, c.y + halfHeight - 0.2f) << "ball at " << p.x << ", " << p.y << " missed the tray";
            EXPECT_EQ(ball->GetComponent<CircleRenderer>()->color, ball->fallingColor);
        }
    }
    EXPECT_GE(inTray, spawner.count - 3);
    const DemoTray& tray = Get<DemoTray>(DemoScene::TRAY_TRIGGER);
    EXPECT_EQ(tray.Count(), inTray);
    EXPECT_GE(tray.Enters(), inTray);
    EXPECT_EQ(Get<TextRenderer>("Tray Count").text, "in the tray: " + std::to_string(inTray));

    // Resting on the floor, none through it.
    for (const DemoBall* ball : balls)
        if (ball->InTray()) {
            EXPECT_GT(ball->GetTransform()->GetPosition().y, c.y - halfHeight + 0.1f);
        }
}

TEST_F(DemoSceneTest, SweepCollectsTheBallsItTouchesAndThePoolDropsThemAgain) {
    Steps(SETTLE_FRAMES + 60);  // every ball out and at rest
    const DemoBallSpawner& spawner = Get<DemoBallSpawner>(DemoScene::SPAWNER);
    ASSERT_EQ(static_cast<int>(Balls().size()), spawner.count);
    const size_t objects = engine.GetScene().ObjectCount();
    const DemoCoins& coins = Get<DemoCoins>(DemoScene::COINS);
    const int64_t before = coins.balance;

    // Across the left half of the tray at the height of the bottom row.
    const float rowY = Object(DemoScene::TRAY).GetTransform()->GetPosition().y + 0.07f + 0.17f;
    const float fromX = -2.2f, toX = -0.3f;
    std::vector<std::pair<DemoBall*, glm::vec3>> rest;
    for (DemoBall* b : Balls()) rest.emplace_back(b, b->GetTransform()->GetPosition());
    const int frames = 24;
    for (int i = 0; i <= frames; ++i) {
        const float x = fromX + (toX - fromX) * static_cast<float>(i) / frames;
        Touch::Inject(1, ScreenOf({x, rowY, 0.0f}), true);
        engine.Step(DT);
        if (i == 0) {
            EXPECT_TRUE(Object("Sweep Cursor").ActiveSelf());
        }
    }
    Touch::Inject(1, ScreenOf({toX, rowY, 0.0f}), false);
    engine.Step(DT);
    EXPECT_FALSE(Object("Sweep Cursor").ActiveSelf());

    const int collected = Get<DemoSweep>(DemoScene::SWEEP).Collected();
    EXPECT_GE(collected, 3);
    // Only what the finger could reach (balls above a collected one may drop into its path),
    // and never the right half.
    const float reach = 0.3f + 0.17f;
    int rightHalfLeft = 0;
    for (const auto& [ball, p] : rest) {
        if (ball->IsCollected() || !ball->GetGameObject()->ActiveInHierarchy()) {
            EXPECT_LT(p.x, toX + reach + 0.35f) << "collected a ball at " << p.x << ", " << p.y;
        } else if (p.x > 0.5f) {
            ++rightHalfLeft;
        }
    }
    EXPECT_GT(rightHalfLeft, 0);

    // They fly to the counter, pay, go back to the pool and are dropped again from it.
    Steps(60);
    EXPECT_EQ(coins.balance, before + 25 * collected);
    Steps(120);
    EXPECT_EQ(coins.Shown(), coins.balance);
    EXPECT_EQ(Get<TextLabel>(DemoScene::COINS).text, "<sprite=0> " + DemoCoins::Grouped(coins.balance));
    EXPECT_EQ(static_cast<int>(Balls().size()), spawner.count);
    EXPECT_EQ(engine.GetScene().ObjectCount(), objects) << "the pool should hand the same balls out again";
    for (DemoBall* b : Balls()) EXPECT_FALSE(b->IsCollected());
}

TEST_F(DemoSceneTest, FingerThatStartsOnTheUiDoesNotSweep) {
    Steps(SETTLE_FRAMES + 60);
    const float rowY = Object(DemoScene::TRAY).GetTransform()->GetPosition().y + 0.24f;
    // Down on the bottom panel, then dragged up over the whole tray.
    Touch::Inject(1, {270.0f, 900.0f}, true);
    engine.Step(DT);
    for (int i = 0; i <= 20; ++i) {
        Touch::Inject(1, ScreenOf({-2.0f + 0.2f * static_cast<float>(i), rowY, 0.0f}), true);
        engine.Step(DT);
    }
    Touch::Inject(1, ScreenOf({2.0f, rowY, 0.0f}), false);
    engine.Step(DT);
    EXPECT_EQ(Get<DemoSweep>(DemoScene::SWEEP).Collected(), 0);
}

TEST_F(DemoSceneTest, SwitchGatesTheCounterButton) {
    Steps(2);
    const DemoPressCounter& counter = Get<DemoPressCounter>(DemoScene::COUNTER_BUTTON);
    const Button& button = Get<Button>(DemoScene::COUNTER_BUTTON);
    const DemoToggle& toggle = Get<DemoToggle>(DemoScene::TOGGLE);
    EXPECT_EQ(Get<TextLabel>("Counter Label").text, "Pressed: 0");

    struct Case {
        const char* tap;
        bool on;
        int count;
    };
    const Case cases[] = {
        {DemoScene::COUNTER_BUTTON, true, 1}, {DemoScene::COUNTER_BUTTON, true, 2},
        {DemoScene::TOGGLE, false, 2},        {DemoScene::COUNTER_BUTTON, false, 2},
        {DemoScene::TOGGLE, true, 2},         {DemoScene::COUNTER_BUTTON, true, 3},
    };
    for (const Case& c : cases) {
        Tap(c.tap);
        EXPECT_EQ(toggle.isOn, c.on) << "after a tap on " << c.tap;
        EXPECT_EQ(button.interactable, c.on);
        EXPECT_EQ(counter.Count(), c.count) << "after a tap on " << c.tap;
    }
    EXPECT_EQ(Get<TextLabel>("Counter Label").text, "Pressed: 3");
    EXPECT_EQ(Get<TextLabel>("Switch Label").text, "Switch: ON");
}

TEST_F(DemoSceneTest, ClipEventCountsStrikesAndTheBarFills) {
    // The swing lasts 0.9 s with its strike at 0.55: strikes at 0.495, 1.395 and 2.295 s.
    Steps(SETTLE_FRAMES);
    const DemoStrikeCounter& strikes = Get<DemoStrikeCounter>(DemoScene::FIGURE);
    EXPECT_EQ(strikes.Count(), 3);
    EXPECT_EQ(Get<TextRenderer>("Strike Count").text, "strikes: 3");
    // The bar's four-second cycle was full at 2 s and is half empty again at 3 s.
    EXPECT_NEAR(Get<Image>(DemoScene::FILL).fillAmount, 0.5f, 0.01f);
    EXPECT_EQ(Get<TextLabel>("Fill Label").text, "fill 50%");
}

TEST_F(DemoSceneTest, SparksEndInTheirPoint) {
    const ParticleSystem& sparks = Get<ParticleSystem>(DemoScene::SPARKS);
    const glm::vec3 target = Object(DemoScene::SPARK_TARGET).GetTransform()->GetPosition();
    const glm::vec3 vent = Object(DemoScene::SPARKS).GetTransform()->GetPosition();
    std::vector<Particle> live;
    int dying = 0;
    float widest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        engine.Step(DT);
        sparks.GetParticles(live);
        for (const Particle& p : live) {
            widest = std::max(widest, glm::length(p.position - vent));
            if (p.remainingLifetime < 2.0f * DT) {
                ++dying;
                EXPECT_LT(glm::length(glm::vec2(p.position - target)), 0.15f);
            }
        }
    }
    EXPECT_GT(dying, 30);
    EXPECT_GT(widest, 0.5f);  // they burst out before they are drawn in
}

TEST_F(DemoSceneTest, AgentWalksBetweenTheFlags) {
    const DemoPatrol& patrol = Get<DemoPatrol>(DemoScene::AGENT);
    const Transform& agent = *Object(DemoScene::AGENT).GetTransform();
    float minX = agent.GetPosition().x, maxX = minX;
    for (int frame = 0; frame < 60 * 8 && patrol.Arrivals() < 2; ++frame) {
        engine.Step(DT);
        minX = std::min(minX, agent.GetPosition().x);
        maxX = std::max(maxX, agent.GetPosition().x);
        EXPECT_FLOAT_EQ(agent.GetPosition().y, patrol.pointA.y);
    }
    EXPECT_EQ(patrol.Arrivals(), 2);
    EXPECT_NEAR(minX, patrol.pointA.x, 1e-3f);
    EXPECT_NEAR(maxX, patrol.pointB.x, 1e-3f);
    EXPECT_LT(agent.GetPosition().x, patrol.pointA.x + 0.01f);  // back at A
}

TEST(DemoCoinsTest, GroupsThousands) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},        {999, "999"},           {1000, "1,000"},
        {1234, "1,234"}, {1234567, "1,234,567"}, {-120000, "-120,000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(DemoCoins::Grouped(value), text);
}

// The whole screen after three seconds, through the PNG backend, against tests/content/data/demo.png.
// With DEEPDIG_UPDATE_REFERENCES=1 the reference is written instead: look at it before keeping it.
TEST_F(DemoSceneTest, RendersLikeTheReference) {
    std::unique_ptr<PngBackend> png;
    try {
        png = std::make_unique<PngBackend>(540, 960);
    } catch (const FontNotFoundError& e) {
        GTEST_SKIP() << e.what();
    }
    RenderSystem render(png.get());
    render.AddLayer(&ui);
    engine.AddSystem(&render);
    Steps(SETTLE_FRAMES);
    const PngImage actual = png->Capture();
    engine.RemoveSystem(&render);
    render.RemoveLayer(&ui);

    const std::string reference = std::string(DEEPDIG_SOURCE_DIR) + "/tests/content/data/demo.png";
    if (const char* update = std::getenv("DEEPDIG_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        actual.Write(reference);
        GTEST_SKIP() << "wrote " << reference;
    }
    ASSERT_TRUE(std::filesystem::exists(reference)) << reference << " is missing";
    const ImageDiff d = DiffImages(actual, PngImage::Read(reference), 24);
    if (d.badPixels > 0) actual.Write(std::string(DEEPDIG_BINARY_DIR) + "/render_actual_demo.png");
    EXPECT_EQ(actual.Width(), 540);
    EXPECT_EQ(actual.Height(), 960);
    EXPECT_LE(d.BadShare(), 0.004) << d.badPixels << " pixels differ by more than 24 (worst " << d.worst
                                   << ")";
}

}  // namespace
