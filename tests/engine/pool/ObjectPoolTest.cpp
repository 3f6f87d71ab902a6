// ObjectPool: reuse, timed returns in scaled time, routines ended on return, copies destroyed
// behind the pool's back, and one pool per scene.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/Routine.h"

namespace {

// Counts its own lifecycle calls so a test can tell reuse from creation: a copy that goes back and
// comes out again keeps awakes at 1 while enables and disables rise with each round trip.
class Pooled : public Component {
public:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        // Started on enable rather than on awake, so a copy taken again gets a new routine after
        // its return ended the last one.
        StartRoutine(Tick());
    }
    void Update() override { ++updates; }
    void OnDisable() override { ++disables; }
    // The count goes up before the wait, and the routine runs to its first wait as soon as it is
    // started. A fresh copy therefore has ticks at 1 before any frame has run.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    int awakes = 0, enables = 0, disables = 0, updates = 0, ticks = 0;
};

// Takes degrees. A quaternion and its negative are the same rotation, so the tests compare against
// this by the absolute value of the dot product, which is 1 for equal rotations.
glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

class ObjectPoolTest : public ::testing::Test {
protected:
    // Time is global and some tests change its scale, so it goes back to its defaults before each
    // test.
    void SetUp() override { Time::Reset(); }
    void Step(float dt = 0.1f) { engine.Step(dt); }
    // The default rotation is the identity (glm puts w first), not the template's 45 degrees: what
    // the caller passes wins over what the template set.
    GameObject* Take(glm::vec3 position = glm::vec3(0), GameObject* parent = nullptr) {
        return ObjectPool::Take(effect, position, glm::quat(1, 0, 0, 0), parent);
    }

    // The 45 degree turn makes the root's rotation differ from the identity, so a test can see
    // where a rotation came from. The scale is left at 1, which the scale test relies on.
    Template effect{"Effect", [](GameObject& root) {
                        root.GetTransform()->SetLocalRotation(AboutZ(45));
                        root.AddComponent<Pooled>();
                        root.GetScene().CreateObject("spark", &root);
                    }};
    Engine engine;
    // Has to follow engine, since members are initialised in declaration order. It stays bound to
    // the first scene, so after a scene change only engine.GetScene() gives the current one.
    Scene& scene = engine.GetScene();
};

TEST_F(ObjectPoolTest, ReturnedCopyIsTakenAgainReactivatedButNotWokenAgain) {
    GameObject* a = Take({1, 2, 3});
    Pooled* p = a->GetComponent<Pooled>();
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform()->GetPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->enables, 1);
    EXPECT_NE(a->FindChild("spark"), nullptr);

    ObjectPool::Return(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), ObjectPool::Holder());
    EXPECT_FALSE(ObjectPool::Holder()->ActiveSelf());
    EXPECT_EQ(p->disables, 1);
    EXPECT_EQ(ObjectPool::FreeCount(effect), 1);
    ObjectPool::Return(a);  // already back: nothing happens
    EXPECT_EQ(p->disables, 1);
    EXPECT_EQ(ObjectPool::FreeCount(effect), 1);

    GameObject* parent = scene.CreateObject("parent");
    // Moved and scaled so that local and world positions differ: under this parent, world (4, 5,
    // 6) is local (-3, 2.5, 3). The check below passes only if Take treats its position as world
    // space.
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale(glm::vec3(2));
    GameObject* again = ObjectPool::Take(effect, {4, 5, 6}, AboutZ(90), parent);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->Parent(), parent);
    const glm::vec3 world = a->GetTransform()->GetPosition();
    EXPECT_NEAR(glm::length(world - glm::vec3(4, 5, 6)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(a->GetTransform()->GetRotation(), AboutZ(90))), 1.0f, 1e-5f);
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->enables, 2);
    EXPECT_EQ(ObjectPool::FreeCount(effect), 0);

    GameObject* second = Take();  // the only copy is out: a new one is made
    EXPECT_NE(second, a);
    EXPECT_EQ(second->GetComponent<Pooled>()->awakes, 1);
}

TEST_F(ObjectPoolTest, ReusedCopyGetsTheTemplateScaleBack) {
    GameObject* a = Take();
    a->GetTransform()->SetLocalScale(glm::vec3(3));
    ObjectPool::Return(a);
    EXPECT_EQ(Take(), a);
    EXPECT_EQ(a->GetTransform()->GetLocalScale(), glm::vec3(1));
}

TEST_F(ObjectPoolTest, TimedReturnCountsScaledTimeAndLandsAtTheEndOfTheFrame) {
    struct Case {
        float seconds;
        float timeScale;
        int returnFrame;  // dt 0.1
    };
    // Each step adds 0.1 s times the scale. 0.5 s at x0.5 gains 0.05 a frame and needs 10 frames;
    // 0.3 s at x2 gains 0.2 a frame and is passed in the second. A delay of zero still waits for
    // the end of the first frame.
    const Case cases[] = {{0.5f, 1.0f, 5}, {0.0f, 1.0f, 1}, {0.5f, 0.5f, 10}, {0.3f, 2.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at x" << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        GameObject* a = Take();
        Pooled* p = a->GetComponent<Pooled>();
        ObjectPool::Return(a, c.seconds);
        // The copy from one case is handed out again in the next, so its counter keeps growing and
        // only the difference counts.
        const int updatesBefore = p->updates;
        int frame = 0;
        int updatesAtReturn = -1;
        // The cap of 100 frames turns a return that never comes into a failed check instead of an
        // endless loop.
        while (a->ActiveSelf() && frame < 100) {
            Step();
            ++frame;
            if (!a->ActiveSelf()) updatesAtReturn = p->updates - updatesBefore;
        }
        EXPECT_EQ(frame, c.returnFrame);
        EXPECT_EQ(updatesAtReturn, frame);  // it still ran the frame it went back in
        EXPECT_EQ(a->Parent(), ObjectPool::Holder());
        Time::SetTimeScale(1.0f);
    }
    // With the scale at 0 no scaled time passes, so a 0.1 s delay is still pending after 20 steps,
    // which are 2 s of real frame time.
    Time::SetTimeScale(0.0f);
    GameObject* frozen = Take();
    ObjectPool::Return(frozen, 0.1f);
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_TRUE(frozen->ActiveSelf());
}

TEST_F(ObjectPoolTest, TakeAndReturnCancelOrReplaceAPendingTimedReturn) {
    GameObject* a = Take();
    ObjectPool::Return(a, 0.3f);
    ObjectPool::Return(a);
    EXPECT_EQ(Take(), a);  // out again: the old timer must not take it back
    // Ten steps are 1 s, well past the 0.3 s of the timer that the immediate return should have
    // cancelled.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(a->ActiveSelf());

    // If the 5 s call still held, the copy would be active after the second step; 0.2 s is exactly
    // two steps.
    ObjectPool::Return(a, 5.0f);
    ObjectPool::Return(a, 0.2f);  // the later call wins
    Step();
    EXPECT_TRUE(a->ActiveSelf());
    Step();
    EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(ObjectPoolTest, ReturnEndsTheCopysRoutines) {
    GameObject* a = Take();
    Pooled* p = a->GetComponent<Pooled>();
    Step();
    Step();
    // One tick from the start in OnEnable and one for each of the two steps.
    EXPECT_EQ(p->ticks, 3);
    ObjectPool::Return(a);
    EXPECT_EQ(p->RunningRoutines(), 0);
    Step();
    Step();
    EXPECT_EQ(p->ticks, 3);
    // Hands out the same copy, as it is the only free one, so p still points at the component
    // being counted.
    Take();
    EXPECT_EQ(p->ticks, 4);  // OnEnable started a fresh one
    EXPECT_EQ(p->RunningRoutines(), 1);
}

TEST_F(ObjectPoolTest, CopiesDestroyedByOthersAreDropped) {
    GameObject* out = Take();
    // Refs turn false once their object is gone, so the checks after the step need not touch the
    // raw pointers.
    Ref<GameObject> outRef = out;
    GameObject* parked = Take();
    ObjectPool::Return(parked);
    Ref<GameObject> parkedRef = parked;
    scene.Destroy(out);
    scene.Destroy(parked);
    // Destroy only marks the object until the frame ends, so the raw pointer can still be passed
    // here.
    ObjectPool::Return(out);  // returned in the frame it dies: not kept
    Step();
    EXPECT_FALSE(outRef);
    EXPECT_FALSE(parkedRef);
    EXPECT_EQ(ObjectPool::FreeCount(effect), 0);
    GameObject* fresh = Take();
    EXPECT_EQ(fresh->GetComponent<Pooled>()->awakes, 1);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, ObjectNotFromThePoolIsDestroyedWithAWarning) {
    Log::Capture capture;
    GameObject* stranger = scene.CreateObject("stranger");
    Ref<GameObject> ref = stranger;
    ObjectPool::Return(stranger);
    EXPECT_TRUE(capture.Contains("stranger did not come from the pool"));
    // The stranger is destroyed at the end of the frame, so the ref empties only after a step.
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(ObjectPoolTest, EachSceneHasItsOwnPool) {
    GameObject* a = Take();
    ObjectPool::Return(a);
    Ref<GameObject> old = a;
    Ref<GameObject> oldHolder = ObjectPool::Holder();
    // The change takes effect within the call: the old copy and its holder are gone with no step
    // in between. The same template then starts from an empty pool in the new scene.
    engine.LoadScene(std::make_unique<Scene>("Next"));
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldHolder);
    EXPECT_EQ(ObjectPool::Holder(), nullptr);
    EXPECT_EQ(ObjectPool::FreeCount(effect), 0);
    GameObject* b = Take();
    EXPECT_EQ(&b->GetScene(), &engine.GetScene());
    EXPECT_EQ(b->GetScene().Name(), "Next");
    ObjectPool::Return(b, 0.1f);  // timed returns work in the new scene too
    Step();
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(ObjectPoolTest, TemplateRotationIsWhatTheTemplateGivesItsRoot) {
    const glm::quat r = ObjectPool::TemplateRotation(effect);
    EXPECT_NEAR(std::abs(glm::dot(r, AboutZ(45))), 1.0f, 1e-5f);
    // The copy built to learn it waits, asleep, for the first Take.
    EXPECT_EQ(ObjectPool::FreeCount(effect), 1);
    // The pool of this scene holds nothing else yet, so the first child is the copy just built.
    EXPECT_EQ(ObjectPool::Holder()->Children().front()->GetComponent<Pooled>()->awakes, 0);
    GameObject* a = ObjectPool::Take(effect, glm::vec3(0), r);
    EXPECT_EQ(a->GetComponent<Pooled>()->awakes, 1);
    EXPECT_NEAR(std::abs(glm::dot(a->GetTransform()->GetRotation(), AboutZ(45))), 1.0f, 1e-5f);
}

// The count of first hand-outs moves for a copy taken for the first time, also one that
// waited parked from the start, and not for a copy taken again.
TEST_F(ObjectPoolTest, FirstTakesCountsOnlyCopiesNeverHandedOutBefore) {
    // Compared against a starting value, so the test does not depend on what the counter held
    // before it.
    const uint64_t before = ObjectPool::FirstTakes();
    (void)ObjectPool::TemplateRotation(effect);  // a copy made parked
    EXPECT_EQ(ObjectPool::FirstTakes(), before);
    GameObject* a = Take();
    EXPECT_EQ(ObjectPool::FirstTakes(), before + 1);
    GameObject* b = Take();
    EXPECT_EQ(ObjectPool::FirstTakes(), before + 2);
    ObjectPool::Return(a);
    ObjectPool::Return(b);
    // These two use up both parked copies and leave the count alone; the third Take below finds
    // none free, makes a new one and adds 1.
    Take();
    Take();
    EXPECT_EQ(ObjectPool::FirstTakes(), before + 2);
    Take();
    EXPECT_EQ(ObjectPool::FirstTakes(), before + 3);
}

}  // namespace
