// Order of the lifecycle calls across creation, activation changes, the frame, batches and
// deferred destruction.
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace {

// Takes objects through creation, activation, frames and deletion and compares the exact sequence
// of hook calls. Recorder components write to one shared log, and draining it after a stage leaves
// the next assertion with just the calls made since. Outside a batch, Awake, OnEnable and an
// activation's OnDisable run inside the call that changes the state, while Start, Update,
// LateUpdate and deferred teardown wait for Step. Small helper components act or look around at a
// chosen moment of that cycle.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void Step() { engine.Step(1.0f / 60.0f); }
    // The component is added when the object already has its parent, so under an active parent
    // Awake and OnEnable are in the log when this returns. Tests that don't care about them drain
    // the log first.
    Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
        return scene.CreateObject(label, parent)->AddComponent<Recorder>(log, label);
    }

    CallLog log;  // outlives the engine, whose teardown still reports
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsInItsFirstFrame) {
    Make("a");
    EXPECT_EQ(Drain(log), (CallLog{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(Drain(log), (CallLog{"a.Start", "a.Update", "a.LateUpdate"}));
    Step();
    EXPECT_EQ(Drain(log), (CallLog{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationChangesPairEnableWithDisableAndNeverStartAgain) {
    Recorder* a = Make("a");
    GameObject* o = a->GetGameObject();
    Step();
    Drain(log);

    o->SetActive(false);
    EXPECT_EQ(Drain(log), (CallLog{"a.OnDisable"}));
    // Repeating the current state must not log a second OnDisable, and the step after it must not
    // update an inactive object.
    o->SetActive(false);
    Step();
    EXPECT_EQ(Drain(log), CallLog{});
    o->SetActive(true);
    EXPECT_EQ(Drain(log), (CallLog{"a.OnEnable"}));
    Step();
    // There is no a.Start here: being enabled again does not repeat it.
    EXPECT_EQ(Drain(log), (CallLog{"a.Update", "a.LateUpdate"}));

    a->SetEnabled(false);
    EXPECT_EQ(Drain(log), (CallLog{"a.OnDisable"}));
    Step();
    EXPECT_EQ(Drain(log), CallLog{});
    // Enabling a component on an inactive object waits for the object.
    o->SetActive(false);
    a->SetEnabled(true);
    EXPECT_EQ(Drain(log), CallLog{});
    o->SetActive(true);
    EXPECT_EQ(Drain(log), (CallLog{"a.OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenThatAreActiveThemselves) {
    Recorder* p = Make("p");
    Recorder* c = Make("c", p->GetGameObject());
    Recorder* off = Make("off", p->GetGameObject());
    // This child is switched off by its own flag, so neither change of the parent below logs a
    // call for it.
    off->GetGameObject()->SetActive(false);
    Drain(log);

    p->GetGameObject()->SetActive(false);
    EXPECT_EQ(Drain(log), (CallLog{"p.OnDisable", "c.OnDisable"}));
    // ActiveSelf is the object's own flag and ignores the parent; ActiveInHierarchy also needs the
    // ancestors to be active.
    EXPECT_TRUE(c->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(c->GetGameObject()->ActiveInHierarchy());
    p->GetGameObject()->SetActive(true);
    EXPECT_EQ(Drain(log), (CallLog{"p.OnEnable", "c.OnEnable"}));
    EXPECT_FALSE(off->GetGameObject()->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveWakeAndStartWhenFirstActivated) {
    GameObject* parent = scene.CreateObject("p");
    parent->SetActive(false);
    // The child's component is made before the parent's, so creation order is c, p while hierarchy
    // order is p, c. Waking follows the second and the frame calls follow the first.
    Make("c", parent);
    parent->AddComponent<Recorder>(log, "p");
    Step();
    Step();
    EXPECT_EQ(Drain(log), CallLog{});

    parent->SetActive(true);
    EXPECT_EQ(Drain(log), (CallLog{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    Step();
    // Start and the frame calls follow creation order, not the hierarchy.
    EXPECT_EQ(Drain(log),
              (CallLog{"c.Start", "p.Start", "c.Update", "p.Update", "c.LateUpdate", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    GameObject* o = scene.CreateObject("a");
    o->SetActive(false);
    Recorder* a = o->AddComponent<Recorder>(log, "a");
    a->SetEnabled(false);
    o->SetActive(true);
    // Awake needs just an active object, while OnEnable and Start also need the component itself
    // to be enabled.
    EXPECT_EQ(Drain(log), (CallLog{"a.Awake"}));
    Step();
    EXPECT_EQ(Drain(log), CallLog{});
    EXPECT_FALSE(a->HasStarted());
    a->SetEnabled(true);
    EXPECT_EQ(Drain(log), (CallLog{"a.OnEnable"}));
    Step();
    EXPECT_EQ(Drain(log), (CallLog{"a.Start", "a.Update", "a.LateUpdate"}));
}

class Spawner : public Component {
public:
    explicit Spawner(CallLog& log) : log(log) {}
    void Update() override {
        // The flag keeps later frames from adding another recorder, which would spoil the second
        // expected log.
        if (spawned) return;
        spawned = true;
        log.push_back("spawn");
        GetGameObject()->AddComponent<Recorder>(log, "b");
    }
    CallLog& log;
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    scene.CreateObject("s")->AddComponent<Spawner>(log);
    Step();
    // The new component wakes in the middle of the update pass, but gets no Start, and therefore
    // no LateUpdate either, although that pass is still to come in this frame.
    EXPECT_EQ(Drain(log), (CallLog{"spawn", "b.Awake", "b.OnEnable"}));
    Step();
    EXPECT_EQ(Drain(log), (CallLog{"b.Start", "b.Update", "b.LateUpdate"}));
}

class Killer : public Component {
public:
    void Update() override {
        // The reference turns empty once the target is gone, so later frames do nothing.
        if (!target) return;
        GetScene().Destroy(target.Get());
        // Read straight after Destroy, to record that the reference still resolves within the same
        // frame.
        stillThere = static_cast<bool>(target);
    }
    Ref<GameObject> target;
    bool stillThere = false;
};

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    Killer* killer = scene.CreateObject("k")->AddComponent<Killer>();
    Recorder* t = Make("t");
    // The reference can still be tested after the destruction, when t itself would dangle.
    Ref<GameObject> target = t->GetGameObject();
    // A first frame without a target gets Start out of the way, so the next log holds frame calls
    // and teardown alone.
    Step();
    Drain(log);
    const size_t before = scene.ObjectCount();

    killer->target = target;
    Step();
    EXPECT_TRUE(killer->stillThere);
    // The killer was created first and updates first, so t receives both of its frame calls after
    // it has been marked for destruction.
    EXPECT_EQ(Drain(log), (CallLog{"t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"}));
    EXPECT_FALSE(target);
    EXPECT_EQ(scene.ObjectCount(), before - 1);
}

TEST_F(LifecycleTest, ChildrenGoWithTheirParentAndAllDisableBeforeAnyIsDestroyed) {
    Recorder* p = Make("p");
    Recorder* c = Make("c", p->GetGameObject());
    Make("g", c->GetGameObject());
    Recorder* other = Make("other");
    Drain(log);

    scene.Destroy(p->GetGameObject());
    EXPECT_EQ(Drain(log), CallLog{});
    engine.Step(0.0f);
    CallLog frame = Drain(log);
    // The objects had never been through a frame, so the log also holds their Start and update
    // calls. Cutting at the first expected OnDisable leaves the teardown; if that entry were
    // missing, the range would be empty and the comparison would fail.
    CallLog teardown(std::find(frame.begin(), frame.end(), "p.OnDisable"), frame.end());
    EXPECT_EQ(teardown, (CallLog{"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnDestroy", "c.OnDestroy",
                                 "g.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.Roots(), std::vector<GameObject*>{other->GetGameObject()});
}

TEST_F(LifecycleTest, DestroyingAChildTogetherWithItsParentDestroysItOnce) {
    for (bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        Recorder* p = Make("p");
        Recorder* c = Make("c", p->GetGameObject());
        Step();
        Drain(log);
        // Either way the child is marked twice, once by its own call and once through its parent,
        // and must still get a single OnDestroy.
        if (parentFirst) scene.Destroy(p->GetGameObject());
        scene.Destroy(c->GetGameObject());
        if (!parentFirst) scene.Destroy(p->GetGameObject());
        Step();
        CallLog frame = Drain(log);
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "c.OnDestroy"), 1);
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "p.OnDestroy"), 1);
        // An empty scene here also means that the second pass starts from the same state as the
        // first.
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
}

TEST_F(LifecycleTest, ComponentThatNeverWokeIsDestroyedSilently) {
    GameObject* o = scene.CreateObject("a");
    o->SetActive(false);
    Ref<Recorder> a = o->AddComponent<Recorder>(log, "a");
    scene.Destroy(o);
    Step();
    // OnDestroy is paired with Awake, so a component that never woke logs nothing. The empty
    // reference below shows that it was destroyed all the same.
    EXPECT_EQ(Drain(log), CallLog{});
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    Recorder* a = Make("a");
    GameObject* o = a->GetGameObject();
    Step();
    Drain(log);
    scene.Destroy(a);
    scene.Destroy(o->GetTransform());  // a transform only goes with its object
    Step();
    EXPECT_EQ(Drain(log), (CallLog{"a.OnDisable", "a.OnDestroy"}));
    ASSERT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(o->GetTransform(), nullptr);
    Step();
    EXPECT_EQ(Drain(log), CallLog{});
}

// --- batches and templates ----------------------------------------------------------------

class PlacementProbe : public Component {
public:
    void Awake() override { seenAtAwake = GetTransform()->GetPosition(); }
    // The starting value differs from the positions used in the test, so an Awake that never ran
    // would be noticed.
    glm::vec3 seenAtAwake{-1.0f};
};

TEST_F(LifecycleTest, InstantiatedComponentsWakeAfterTheWholeTemplateIsBuilt) {
    Template miner{"Miner", [this](GameObject& root) {
                       root.GetTransform()->SetLocalPosition({5, 5, 5});
                       root.AddComponent<Recorder>(log, "root");
                       root.AddComponent<PlacementProbe>();
                       GameObject* arm = root.GetScene().CreateObject("arm", &root);
                       arm->AddComponent<Recorder>(log, "arm");
                       // Written as the builder's last act, so finding it ahead of the Awake
                       // entries proves that they waited.
                       log.push_back("built");
                   }};
    GameObject* holder = scene.CreateObject("holder");
    // The holder sits away from the origin so that world and local values differ: a world position
    // of (1, 2, 3) under it needs a local one of (-99, 2, 3).
    holder->GetTransform()->SetPosition({100, 0, 0});

    // GLM's quaternion constructor takes w first, so this is the identity rotation.
    GameObject* placed = scene.Instantiate(miner, {1, 2, 3}, glm::quat(1, 0, 0, 0), holder);
    EXPECT_EQ(Drain(log), (CallLog{"built", "root.Awake", "root.OnEnable", "arm.Awake", "arm.OnEnable"}));
    EXPECT_EQ(placed->name, "Miner");
    EXPECT_EQ(placed->Parent(), holder);
    // The given world placement wins over the template's, and is in place before Awake.
    EXPECT_EQ(placed->GetTransform()->GetPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(placed->GetComponent<PlacementProbe>()->seenAtAwake, glm::vec3(1, 2, 3));

    // Without a given placement the template's own position is kept, and it counts as local to the
    // holder.
    GameObject* local = scene.Instantiate(miner, holder);
    Drain(log);
    EXPECT_EQ(local->GetTransform()->GetLocalPosition(), glm::vec3(5, 5, 5));
}

TEST_F(LifecycleTest, BatchWakesEverythingMadeInItWhenTheOutermostBatchCloses) {
    GameObject* existing = scene.CreateObject("e");
    {
        Scene::Batch outer(scene);
        Make("a");
        {
            // A batch closes when its variable leaves scope. Closing this one must wake nothing,
            // because the outer one is still open.
            Scene::Batch inner(scene);
            Make("b");
            GameObject* sleeper = scene.CreateObject("s");
            // Inactive when the batch closes, so it is passed over and wakes at its own activation
            // later.
            sleeper->SetActive(false);
            sleeper->AddComponent<Recorder>(log, "s");
        }
        // The object is older than the batch, yet a component added to it now waits like the
        // others.
        existing->AddComponent<Recorder>(log, "e");
        EXPECT_EQ(log, CallLog{});
    }
    EXPECT_EQ(Drain(log),
              (CallLog{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "e.Awake", "e.OnEnable"}));
    scene.FindByName("s")->SetActive(true);
    EXPECT_EQ(Drain(log), (CallLog{"s.Awake", "s.OnEnable"}));
}

// Each N makes a distinct component type, so each can be given its own execution order.
template <int N>
class Ordered : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(LifecycleTest, StartsAndUpdatesRunInExecutionOrderThenCreationOrder) {
    // The order is set per type through a static call and belongs to no scene. These types are
    // used in this test alone, so other tests keep their order.
    ExecutionOrder::Set<Ordered<1>>(-10);
    ExecutionOrder::Set<Ordered<2>>(5);
    GameObject* o = scene.CreateObject("o");
    o->AddComponent<Ordered<2>>(log, "late1");
    // Ordered<3> is given no order and is expected between -10 and 5.
    o->AddComponent<Ordered<3>>(log, "mid1");
    scene.CreateObject("x")->AddComponent<Ordered<1>>(log, "early");
    o->AddComponent<Ordered<2>>(log, "late2");
    o->AddComponent<Ordered<3>>(log, "mid2");
    Drain(log);
    Step();
    const CallLog frame = Drain(log);
    auto only = [&frame](const std::string& hook) {
        CallLog out;
        for (const auto& line : frame) {
            const size_t dot = line.find('.');
            // The whole text after the dot is compared, so asking for Update does not pick up
            // LateUpdate.
            if (line.substr(dot + 1) == hook) out.push_back(line.substr(0, dot));
        }
        return out;
    };
    // The early one leads although it was added third; components with equal order keep the
    // sequence in which they were added.
    const CallLog order{"early", "mid1", "mid2", "late1", "late2"};
    EXPECT_EQ(only("Start"), order);
    EXPECT_EQ(only("Update"), order);
    EXPECT_EQ(only("LateUpdate"), order);
}

}  // namespace
