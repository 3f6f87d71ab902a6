// Start-up: analytics is initialised when the scene starts, and the play scene (build index 1)
// replaces the start-up scene in the background, not in the frame that asked for it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SceneManager.h"
#include "game/extras/AnalyticsInit.h"

namespace {

class AnalyticsInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Analytics::Reset();
        SceneManager::Clear();
        SceneManager::Register(0, "Startup", [] {
            auto s = std::make_unique<Scene>("Startup");
            s->CreateObject("init")->AddComponent<AnalyticsInit>();
            return s;
        });
        SceneManager::Register(1, "Play", [] { return std::make_unique<Scene>("Play"); });
        SceneManager::Register(2, "Other", [] { return std::make_unique<Scene>("Other"); });
    }
    void TearDown() override {
        SceneManager::Clear();
        Analytics::Reset();
    }
    Engine engine;
};

TEST_F(AnalyticsInitTest, InitialisesThenLoadsThePlaySceneAFrameLater) {
    SceneManager::LoadScene(0);
    EXPECT_FALSE(Analytics::IsInitialized());
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Analytics::IsInitialized());
    EXPECT_EQ(engine.GetScene().Name(), "Startup");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.GetScene().Name(), "Play");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

}  // namespace
