// SceneManager: scenes by build index, loading at once or in the background.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/SceneManager.h"

namespace {

// Counts the frames its scene runs and whether the scene was torn down.
class FrameCounter : public Component {
public:
    // Keeps references to the fixture's variables, so the results can still be read after the
    // scene has destroyed this component.
    FrameCounter(int& frames, bool& destroyed) : frames(frames), destroyed(destroyed) {}
    void Update() override { ++frames; }
    void OnDestroy() override { destroyed = true; }
    int& frames;
    bool& destroyed;
};

// Asks for a load from inside the frame, the way a start-up scene does.
class Loader : public Component {
public:
    Loader(int index, bool async) : index(index), async(async) {}
    // Start runs during the object's first Step, so the request reaches SceneManager while a frame
    // is in progress.
    void Start() override {
        if (async)
            load = SceneManager::LoadSceneAsync(index);
        else
            SceneManager::LoadScene(index);
    }
    int index;
    bool async;
    SceneLoad load;
};

class SceneManagerTest : public ::testing::Test {
protected:
    // The registry is static and would carry over between tests, so it is emptied before and after
    // each one. Registering loads nothing: the engine keeps its initial scene, named "Empty",
    // until a test asks for another.
    void SetUp() override {
        Time::Reset();
        SceneManager::Clear();
        SceneManager::Register(0, "Startup", [] { return std::make_unique<Scene>("Startup"); });
        SceneManager::Register(1, "Play", [] { return std::make_unique<Scene>("Play"); });
    }
    void TearDown() override { SceneManager::Clear(); }
    void Step() { engine.Step(1.0f / 60.0f); }
    // Puts a counting object into the running scene.
    void Watch() {
        engine.GetScene().CreateObject("w")->AddComponent<FrameCounter>(frames, oldSceneDestroyed);
    }

    Engine engine;
    int frames = 0;
    bool oldSceneDestroyed = false;
};

TEST_F(SceneManagerTest, KnowsItsScenesByBuildIndex) {
    EXPECT_TRUE(SceneManager::IsRegistered(1));
    EXPECT_FALSE(SceneManager::IsRegistered(2));
    EXPECT_EQ(SceneManager::SceneName(1), "Play");
    EXPECT_THROW((void)SceneManager::SceneName(2), std::out_of_range);
    EXPECT_THROW(SceneManager::LoadScene(2), std::out_of_range);
    // -1 is refused as an index to load, though ActiveSceneIndex uses it to say that no registered
    // scene is active.
    EXPECT_THROW(SceneManager::LoadSceneAsync(-1), std::out_of_range);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
}

TEST_F(SceneManagerTest, LoadSceneReplacesAtOnceOutsideAFrameAndAfterItInside) {
    // No frame is running here, so the new scene is in place when the call returns.
    SceneManager::LoadScene(0);
    EXPECT_EQ(engine.GetScene().Name(), "Startup");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);

    engine.GetScene().CreateObject("loader")->AddComponent<Loader>(1, false);
    // Must follow LoadScene(0): Watch puts its counter into whichever scene is current at that
    // moment.
    Watch();
    Step();
    EXPECT_EQ(frames, 1);  // the frame that asked ran to its end
    EXPECT_TRUE(oldSceneDestroyed);
    EXPECT_EQ(engine.GetScene().Name(), "Play");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

TEST_F(SceneManagerTest, AsyncLoadLetsTheCurrentSceneRunAnotherFrame) {
    SceneManager::LoadScene(0);
    Loader* loader = engine.GetScene().CreateObject("loader")->AddComponent<Loader>(1, true);
    Watch();
    Step();  // Start asks for the load
    // The handle is copied out now because the loader belongs to the Startup scene and dies with
    // it in the next Step.
    SceneLoad load = loader->load;
    ASSERT_TRUE(load.IsValid());
    EXPECT_EQ(load.SceneIndex(), 1);
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(load.Progress(), 0.0f);
    EXPECT_EQ(engine.GetScene().Name(), "Startup");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);

    // The request came during frame 1, so the old scene runs all of frame 2 and is replaced at its
    // end.
    Step();
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(engine.GetScene().Name(), "Play");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

TEST_F(SceneManagerTest, AsyncLoadAskedBetweenFramesCompletesAtTheEndOfTheNext) {
    Watch();
    // With no frame in progress, the next one is the full frame the old scene still gets, so one
    // Step is enough instead of two.
    SceneLoad load = SceneManager::LoadSceneAsync(1);
    EXPECT_EQ(engine.GetScene().Name(), "Empty");
    Step();
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(engine.GetScene().Name(), "Play");
}

TEST_F(SceneManagerTest, SceneLoadedPastTheManagerHasNoIndex) {
    SceneManager::LoadScene(1);
    // Going straight to the engine replaces the scene behind the manager's back, and index 1 must
    // not be reported any longer.
    engine.LoadScene(std::make_unique<Scene>("Elsewhere"));
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
}

// Uses no fixture because the fixture's Engine member would become the current engine.
TEST(SceneManagerWithoutEngineTest, RefusesToLoad) {
    SceneManager::Clear();
    SceneManager::Register(0, "Startup", [] { return std::make_unique<Scene>("Startup"); });
    ASSERT_EQ(Engine::Current(), nullptr);
    // Index 0 is registered on purpose: std::out_of_range derives from std::logic_error, so an
    // unknown index would satisfy this check for the wrong reason.
    EXPECT_THROW(SceneManager::LoadScene(0), std::logic_error);
    SceneManager::Clear();
}

}  // namespace
