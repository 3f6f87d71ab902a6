// The scene-wide Instance accessor: a search that found nothing is remembered, and forgotten
// as soon as the scene could give another answer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/foundations/SceneInstance.h"

namespace {

// Checks the static lookup that finds a component of a given type in the engine's scene. Each test
// changes what the scene can answer, by adding, hiding, showing or destroying a manager or by
// loading another scene, and expects the next call to follow. The lookup's memory outlives a test,
// so the fixture resets it before and after each one.
class Manager : public Component {};
using Managers = SceneInstance<Manager>;

class SceneInstanceTest : public testing::Test {
protected:
    void SetUp() override { Managers::Reset(); }
    void TearDown() override { Managers::Reset(); }
    Engine engine;
    // Must stay declared after engine, because members are initialised in order of declaration and
    // this one is bound through it.
    Scene& scene = engine.GetScene();
};

TEST_F(SceneInstanceTest, AMissIsForgottenWhenTheManagerArrives) {
    EXPECT_EQ(Managers::Find(), nullptr);
    EXPECT_EQ(Managers::Find(), nullptr);  // from the remembered miss
    Manager* m = scene.CreateObject("m")->AddComponent<Manager>();
    EXPECT_EQ(Managers::Find(), m);
}

TEST_F(SceneInstanceTest, AMissIsForgottenWhenAHiddenManagerIsShown) {
    GameObject* o = scene.CreateObject("m");
    Manager* m = o->AddComponent<Manager>();
    o->SetActive(false);
    EXPECT_EQ(Managers::Find(), nullptr);
    EXPECT_EQ(&Managers::GetIncludingHidden("Manager"), m);
    o->SetActive(true);
    EXPECT_EQ(Managers::Find(), m);
}

TEST_F(SceneInstanceTest, ADestroyedManagerIsMissingAndAReplacementIsFound) {
    Manager* m = scene.CreateObject("m")->AddComponent<Manager>();
    ASSERT_EQ(Managers::Find(), m);
    scene.Destroy(m->GetGameObject());
    // Destroying the object makes the manager missing at once, before the engine's next step as
    // well as after it.
    EXPECT_EQ(Managers::Find(), nullptr);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Managers::Find(), nullptr);
    EXPECT_THROW(static_cast<void>(Managers::GetIncludingHidden("Manager")), std::runtime_error);
    Manager* next = scene.CreateObject("next")->AddComponent<Manager>();
    EXPECT_EQ(Managers::Find(), next);
}

TEST_F(SceneInstanceTest, AMissInOneSceneDoesNotHideTheManagerOfTheNext) {
    EXPECT_EQ(Managers::Find(), nullptr);
    auto next = std::make_unique<Scene>("next");
    Manager* m = next->CreateObject("m")->AddComponent<Manager>();
    // Moving the pointer hands over ownership without moving the Scene itself, so m stays valid
    // for the comparison.
    engine.LoadScene(std::move(next));
    EXPECT_EQ(Managers::Find(), m);
}

TEST_F(SceneInstanceTest, TheMessageNamesTheMissingManager) {
    try {
        static_cast<void>(Managers::Get("Manager"));
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Manager is missing!");
    }
}

}  // namespace
