// Ref<T> keeps naming its target only while the target lives, whatever happens to its slot.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Follows Ref handles past the destruction of their targets. Scene::Destroy merely marks the
// target and leaves handles resolving; the following engine.Step removes it, and from then on they
// must read as empty. The reuse test shows that an equal slot index is not enough to revive an old
// handle.
class Probe : public Component {};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(RefTest, ResolvesUntilTheEndOfTheFrameItsTargetIsDestroyedIn) {
    GameObject* o = scene.CreateObject("a");
    Probe* p = o->AddComponent<Probe>();
    Ref<GameObject> object = o;
    Ref<Probe> probe = p;
    // Converting to a base type must keep the same identity, so this handle expires together with
    // the other two.
    Ref<Component> asBase = probe;
    EXPECT_EQ(object.Get(), o);
    EXPECT_EQ(probe.Get(), p);
    EXPECT_EQ(asBase.Get(), p);

    scene.Destroy(o);
    EXPECT_TRUE(object);
    EXPECT_TRUE(probe);
    engine.Step(0.0f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(probe.IsEmpty());
    EXPECT_EQ(asBase.Get(), nullptr);
    EXPECT_TRUE(object == nullptr);
}

TEST_F(RefTest, StaysEmptyAfterItsSlotIsReused) {
    GameObject* o = scene.CreateObject("old");
    // Copied now because o dangles after the step.
    const ObjectId oldId = o->Id();
    Ref<GameObject> old = o;
    scene.Destroy(o);
    engine.Step(0.0f);

    // Freed slots are handed out again; make objects until one lands in the old slot.
    GameObject* reused = nullptr;
    // The limit makes a slot that never returns fail the assertion below instead of looping
    // forever.
    for (int i = 0; i < 16 && !reused; ++i) {
        GameObject* n = scene.CreateObject("new");
        if (n->Id().index == oldId.index) reused = n;
    }
    ASSERT_NE(reused, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(Object::Resolve(oldId), nullptr);
    Ref<GameObject> fresh = reused;
    EXPECT_EQ(fresh.Get(), reused);
    EXPECT_FALSE(old == fresh);
}

TEST_F(RefTest, DefaultAndNullRefsAreEmpty) {
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_FALSE(Ref<Probe>(nullptr));
    EXPECT_TRUE(Ref<Probe>().Id().IsEmpty());
    EXPECT_EQ(Object::Resolve(ObjectId{}), nullptr);
}

}  // namespace
