// The desktop loop for real: an SDL window (under Xvfb in CI) running the demo scene through the
// same pieces the app wires together, with mouse clicks pushed into SDL's event queue. Skipped
// when there is no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/WindowInput.h"
#include "content/DemoScene.h"
#include "content/demo/DemoPressCounter.h"
#include "content/demo/DemoToggle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/FontNotFoundError.h"
#include "engine/render/sdl/SdlWindowBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneLookup.h"

namespace {

// Owns every part of the loop and passes plain pointers between them, so the parts must be
// detached and destroyed in the order TearDown uses.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Either variable is enough to go on. A skip here leaves out the test body, but gtest
        // still calls TearDown, which then meets a null window and engine.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        // These static calls set state shared by the whole process, so they come before the scene
        // is built; otherwise an earlier test could influence this one.
        Time::Reset();
        Touch::Reset();
        Physics::ResetSettings();
        Random::Seed(3);
        Preferences::UseMemory();
        try {
            // Only a missing font turns into a skip. Any other exception leaves SetUp and fails
            // the test.
            window = std::make_unique<SdlWindowBackend>();
        } catch (const FontNotFoundError& e) {
            GTEST_SKIP() << e.what();
        }
        render.SetBackend(window.get());
        render.AddLayer(&ui);
        engine = std::make_unique<Engine>();
        engine->AddSystem(&touch);
        engine->AddSystem(&render);
        engine->AddSystem(&physics);
        engine->LoadScene(DemoScene::Build());
        Frames(5);
    }
    void TearDown() override {
        // The engine goes first, while the systems it was given still exist. The renderer then
        // lets go of the window before the window is destroyed.
        engine.reset();
        render.RemoveLayer(&ui);
        render.SetBackend(nullptr);
        window.reset();
        Touch::Reset();
    }

    // What the app's window loop does each frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Events are pumped before the step, so a click pushed beforehand is seen in this
            // frame. A failed ASSERT leaves only this helper, not its caller.
            ASSERT_TRUE(window->PumpEvents(&input));
            const glm::ivec2 px = window->OutputSize();
            Touch::SetScreen({static_cast<float>(px.x), static_cast<float>(px.y)}, window->PixelScale());
            // A fixed step keeps the simulated time independent of the machine's speed.
            engine->Step(1.0f / 60.0f);
        }
    }
    // A left click on the middle of a widget, in window points as the mouse reports them.
    void Click(const char* name) {
        GameObject* o = engine->GetScene().FindByName(name);
        ASSERT_NE(o, nullptr) << name;
        // The rectangle is in output pixels: at a pixel scale of 2, a centre at (400, 300) becomes
        // the point (200, 150).
        const glm::vec2 at = o->GetComponent<Image>()->ScreenRect().Center() / window->PixelScale();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&e);
            // Frames run between press and release, so the two arrive in separate pumps instead of
            // one.
            Frames(2);
        }
    }
    template <class T>
    T& Get(const char* name) {
        return ComponentOn<T>(engine->GetScene(), name);
    }

    PhysicsWorld physics;
    TouchSystem touch;
    UiSystem ui;
    RenderSystem render;
    WindowInput input;
    std::unique_ptr<SdlWindowBackend> window;
    std::unique_ptr<Engine> engine;
};

TEST_F(WindowTest, MouseClicksPressTheCounterWhileTheSwitchIsOn) {
    const DemoPressCounter& counter = Get<DemoPressCounter>(DemoScene::COUNTER_BUTTON);
    Click(DemoScene::COUNTER_BUTTON);
    EXPECT_EQ(counter.Count(), 1);
    Click(DemoScene::COUNTER_BUTTON);
    EXPECT_EQ(counter.Count(), 2);

    // The switch starts on, so one click turns it off. The next click on the counter must then
    // leave the count at 2.
    Click(DemoScene::TOGGLE);
    EXPECT_FALSE(Get<DemoToggle>(DemoScene::TOGGLE).isOn);
    Click(DemoScene::COUNTER_BUTTON);
    EXPECT_EQ(counter.Count(), 2);
    EXPECT_FALSE(input.quit);
}

// A loop waiting out a calm frame wakes for a press, which stays queued for the pump and
// counts as input; a mouse moving with no button down neither wakes it nor counts.
TEST_F(WindowTest, WaitingWakesForAPressButNotForAHoveringMouse) {
    using Clock = std::chrono::steady_clock;
    Frames(1);
    (void)input.TakeInput();

    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;
    hover.motion.x = 100;
    hover.motion.y = 100;
    SDL_PushEvent(&hover);
    EXPECT_FALSE(window->WaitForEvent(Clock::now() + std::chrono::milliseconds(20)));
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION), 0);
    Frames(1);
    EXPECT_FALSE(input.TakeInput());

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 100;
    press.button.y = 100;
    SDL_PushEvent(&press);
    EXPECT_TRUE(window->WaitForEvent(Clock::now() + std::chrono::seconds(5)));
    Frames(1);
    EXPECT_TRUE(input.TakeInput());
    EXPECT_EQ(Touch::Fingers().size(), 1u);
    EXPECT_FALSE(input.TakeInput());
}

}  // namespace
