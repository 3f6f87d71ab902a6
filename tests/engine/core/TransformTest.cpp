// Transform: world and local values through parents, reparenting, sibling order, and the
// hierarchy order of the component lookups.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Places transforms under parents and checks world values, local values and child order. Vectors
// are compared per axis within a tolerance, because turning them brings in rounding errors, and
// rotations are compared as quaternions. The fixture's parent combines an offset, a quarter turn
// and a scale, so a step left out or taken in the wrong order changes the result. The hierarchy
// tests join names or tags into one string to compare a whole order at once, and use the Recorder
// log to see activation changes caused by reparenting.
constexpr float EPS = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}

// q and -q are the same rotation.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so 1 means equal and the absolute value accepts either sign.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, EPS);
}

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    // A parent at (10, 0, 0), turned 90 degrees about z, scaled 2.
    Transform* MakeParent() {
        Transform* p = scene.CreateObject("parent")->GetTransform();
        p->SetLocalPosition({10, 0, 0});
        p->SetLocalRotation(AboutZ(90));
        p->SetLocalScale(glm::vec3(2));
        return p;
    }
    CallLog log;  // outlives the engine, whose teardown still reports
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    Transform* p = MakeParent();
    Transform* c = scene.CreateObject("child", p->GetGameObject())->GetTransform();
    c->SetLocalPosition({1, 0, 0});
    c->SetLocalRotation(AboutZ(30));

    // Scale, then turn, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
    ExpectNear(c->GetPosition(), {10, 2, 0});
    ExpectSameRotation(c->GetRotation(), AboutZ(120));
    ExpectNear(c->GetLossyScale(), glm::vec3(2));
    ExpectNear(c->Right(), {std::cos(glm::radians(120.0f)), std::sin(glm::radians(120.0f)), 0});
    // By the same steps (0, 1, 0) becomes (0, 2, 0), then (-2, 0, 0), then (8, 0, 0).
    ExpectNear(p->TransformPoint({0, 1, 0}), {8, 0, 0});
    ExpectNear(p->InverseTransformPoint({8, 0, 0}), {0, 1, 0});

    c->SetPosition({12, 0, 0});
    // The way back is undone in reverse: the offset from the parent is (2, 0, 0), turned by -90
    // degrees it is (0, -2, 0), and halved it is (0, -1, 0).
    ExpectNear(c->GetLocalPosition(), {0, -1, 0});
    ExpectNear(c->GetPosition(), {12, 0, 0});
    c->SetRotation(AboutZ(45));
    // The parent already contributes 90 degrees, so 45 in the world leaves 45 - 90 = -45 locally.
    ExpectSameRotation(c->GetLocalRotation(), AboutZ(-45));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world stays" : "local stays");
        Transform* p = MakeParent();
        Transform* o = scene.CreateObject("o")->GetTransform();
        o->SetLocalPosition({1, 1, 0});
        o->SetLocalRotation(AboutZ(30));

        o->SetParent(p, worldPositionStays);
        EXPECT_EQ(o->GetParent(), p);
        if (worldPositionStays) {
            ExpectNear(o->GetPosition(), {1, 1, 0});
            ExpectSameRotation(o->GetRotation(), AboutZ(30));
            // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become
            // 0.5.
            ExpectNear(o->GetLossyScale(), glm::vec3(1));
        } else {
            ExpectNear(o->GetLocalPosition(), {1, 1, 0});
            // Here the local values stay and the object moves in the world: (1, 1, 0) goes to (2,
            // 2, 0), (-2, 2, 0) and finally (8, 2, 0).
            ExpectNear(o->GetPosition(), p->TransformPoint({1, 1, 0}));
            ExpectSameRotation(o->GetRotation(), AboutZ(120));
        }
        const glm::vec3 world = o->GetPosition();
        // With the second argument left out the world placement is kept, which both passes rely
        // on.
        o->SetParent(nullptr);
        ExpectNear(o->GetPosition(), world);
        EXPECT_EQ(p->ChildCount(), 0);
    }
}

TEST_F(TransformTest, RefusesToParentAnObjectUnderItsOwnDescendant) {
    Transform* a = scene.CreateObject("a")->GetTransform();
    Transform* b = scene.CreateObject("b", a->GetGameObject())->GetTransform();
    // Either call would close a loop in the hierarchy. The checks below make sure that a refused
    // call leaves the existing links as they were.
    EXPECT_THROW(a->SetParent(b), std::logic_error);
    EXPECT_THROW(a->SetParent(a), std::logic_error);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject* off = scene.CreateObject("off");
    off->SetActive(false);
    GameObject* o = scene.CreateObject("o");
    o->AddComponent<Recorder>(log, "o");
    Drain(log);
    o->GetTransform()->SetParent(off->GetTransform());
    // Reparenting calls the hook at once, without a frame. The object's own flag stays on, so
    // moving it back to the root enables it again.
    EXPECT_EQ(Drain(log), (CallLog{"o.OnDisable"}));
    EXPECT_FALSE(o->ActiveInHierarchy());
    o->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(Drain(log), (CallLog{"o.OnEnable"}));
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
    Transform* p = scene.CreateObject("p")->GetTransform();
    Transform* a = scene.CreateObject("a", p->GetGameObject())->GetTransform();
    Transform* b = scene.CreateObject("b", p->GetGameObject())->GetTransform();
    Transform* c = scene.CreateObject("c", p->GetGameObject())->GetTransform();
    auto order = [p] {
        std::string s;
        for (int i = 0; i < p->ChildCount(); ++i) s += p->GetChild(i)->GetGameObject()->name;
        return s;
    };
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    b->SetSiblingIndex(0);
    EXPECT_EQ(order(), "bac");
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetAsLastSibling();
    EXPECT_EQ(order(), "acb");
    // An index past the end is taken as the last place: acb becomes abc.
    c->SetSiblingIndex(99);
    EXPECT_EQ(order(), "abc");
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    EXPECT_EQ(p->Find("a"), a);
    EXPECT_EQ(p->GetGameObject()->FindChild("b"), b->GetGameObject());

    scene.Destroy(a->GetGameObject());
    engine.Step(0.0f);
    // The destroyed child leaves the list at the end of the frame, and the rest close up in their
    // order.
    EXPECT_EQ(order(), "cb");
}

class Tag : public Component {
public:
    explicit Tag(std::string label) : label(std::move(label)) {}
    std::string label;
};

std::string Labels(const std::vector<Tag*>& tags) {
    std::string s;
    // Every label is followed by a space, the last one too, which is why the expected strings end
    // in one.
    for (Tag* t : tags) s += t->label + " ";
    return s;
}

TEST_F(TransformTest, ChildLookupsFollowTheHierarchyDepthFirst) {
    // root
    //   a
    //     a1 (two tags)
    //   b (inactive)
    //     b1
    //   c
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", root);
    GameObject* a1 = scene.CreateObject("a1", a);
    GameObject* b = scene.CreateObject("b", root);
    GameObject* b1 = scene.CreateObject("b1", b);
    GameObject* c = scene.CreateObject("c", root);
    // Added out of hierarchy order, so creation order cannot pass for hierarchy order.
    c->AddComponent<Tag>("c");
    b1->AddComponent<Tag>("b1");
    a1->AddComponent<Tag>("a1");
    a1->AddComponent<Tag>("a1'");
    b->AddComponent<Tag>("b");
    a->AddComponent<Tag>("a");
    root->AddComponent<Tag>("root");
    b->SetActive(false);

    // b1 is active itself but is left out together with its inactive parent.
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Tag>()), "root a a1 a1' c ");
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Tag>(true)), "root a a1 a1' b b1 c ");
    // Starting at an inactive object does not exempt it: even its own tag is found just with the
    // flag set.
    EXPECT_EQ(b->GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Tag>(true)->label, "b");
    EXPECT_EQ(a->GetComponentInChildren<Tag>()->label, "a");
    // The upward search begins at the object itself, and the first of its two tags wins over the
    // one on its parent.
    EXPECT_EQ(a1->GetComponentInParent<Tag>()->label, "a1");
    // Counts root, a, a1 and c; b and b1 are inactive.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 4u);

    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Tag>()), "root c a a1 a1' ");
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The angles compared must come back as the same numbers, 300 and not -60. x stays out of the
    // span from 90 to 270, because there the same rotation can also be written with x on the other
    // side: 100 with y and z turned by 180 equals 80.
    const glm::vec3 cases[] = {{10, 20, 30}, {80, 200, 15}, {0, 0, 270}, {300, 45, 0}};
    for (glm::vec3 degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        Transform* t = scene.CreateObject("t")->GetTransform();
        t->SetLocalEulerAngles(degrees);
        ExpectNear(t->GetLocalEulerAngles(), degrees);
        // z first, then x, then y
        const glm::quat expected = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
        ExpectSameRotation(t->GetLocalRotation(), expected);
    }
}

}  // namespace
