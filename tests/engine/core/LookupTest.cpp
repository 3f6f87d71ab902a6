// Component look-ups: casts answered from the per-type table, and scene searches answered from
// their last scan, must see every change to the scene as a fresh search would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

// Checks that look-ups answered from stored results agree with a fresh search. The small class
// tree covers an exact type, a subclass, an unrelated type and a second base class. Casts are
// asked twice on one object, while the parameterised suite searches a scene, applies one change,
// steps the engine and searches again. Scene::StructureVersion must differ after a change or a
// scene switch, and the counts are then checked against the expected ones.
class Tracked : public Component {};
class TrackedMore : public Tracked {};
class Other : public Component {};

// Not a component: reached by a cross-cast, at a non-zero offset inside the component.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 7;
};
class Both : public Other, public Listener {};

TEST(ComponentCast, FindsBasesSubclassesAndCrossCastsEveryTime) {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* o = scene.CreateObject("o");
    Other* other = o->AddComponent<Other>();
    TrackedMore* more = o->AddComponent<TrackedMore>();
    Both* both = o->AddComponent<Both>();
    // Twice: the first answer fills the table, the second comes from it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(o->GetComponent<Tracked>(), more);
        EXPECT_EQ(o->GetComponent<TrackedMore>(), more);
        // Both also derives from Other, but the single look-up returns the first match in the
        // order of adding; the list below holds the two of them in that order.
        EXPECT_EQ(o->GetComponent<Other>(), other);
        EXPECT_EQ(o->GetComponents<Other>(), (std::vector<Other*>{other, both}));
        Listener* l = o->GetComponent<Listener>();
        // The cast moves the pointer to the Listener part of the object. An answer that reused the
        // component's own address would fail here, and reading heard confirms that the pointer
        // lands on the right part.
        ASSERT_EQ(l, static_cast<Listener*>(both));
        EXPECT_EQ(l->heard, 7);
        EXPECT_EQ(o->GetComponent<Both>(), both);
    }
    GameObject* plain = scene.CreateObject("plain");
    plain->AddComponent<Tracked>();
    // The same types were found on the other object, so the answer has to depend on the
    // component's actual class.
    EXPECT_EQ(plain->GetComponent<TrackedMore>(), nullptr);  // a base is not its subclass
    EXPECT_EQ(plain->GetComponent<Listener>(), nullptr);
}

// One change to the scene after a search; the search must see it.
struct Change {
    const char* name;
    // Every change receives the same arguments and uses those it needs.
    std::function<void(Scene&, GameObject* hidden, Tracked* found)> apply;
    size_t activeAfter;  // FindAll<Tracked>() afterwards
    size_t allAfter;     // FindAll<Tracked>(true) afterwards
};

class SceneSearchTest : public testing::TestWithParam<Change> {
protected:
    // Starts with one Tracked on an active object, plus a bare object and a hidden one without
    // any, so both counts begin at 1. The default initialisers run before this body, so they don't
    // wipe the pointers set here.
    SceneSearchTest() {
        GameObject* a = scene.CreateObject("a");
        found = a->AddComponent<Tracked>();
        scene.CreateObject("bare");
        hidden = scene.CreateObject("hidden");
        hidden->SetActive(false);
    }
    Engine engine;
    Scene& scene = engine.GetScene();
    Tracked* found = nullptr;
    GameObject* hidden = nullptr;
};

TEST_P(SceneSearchTest, SeesTheChange) {
    const Change& c = GetParam();
    // These two searches leave results that the change must outdate; without them the later
    // searches would be the first ones and prove nothing.
    ASSERT_EQ(scene.FindAll<Tracked>().size(), 1u);
    ASSERT_EQ(scene.FindAll<Tracked>(true).size(), 1u);
    const uint64_t before = scene.StructureVersion();
    c.apply(scene, hidden, found);
    engine.Step(1.0f / 60.0f);  // deferred destruction happens at the frame's end
    EXPECT_NE(scene.StructureVersion(), before);
    EXPECT_EQ(scene.FindAll<Tracked>().size(), c.activeAfter) << c.name;
    EXPECT_EQ(scene.FindAll<Tracked>(true).size(), c.allAfter) << c.name;
    // FindFirst ignores inactive objects, so it has to agree with the active count.
    EXPECT_EQ(scene.FindFirst<Tracked>() != nullptr, c.activeAfter > 0) << c.name;
}

// Hiding lowers just the active count: moving the found object under a hidden parent gives 0
// active but 1 in all, although its own flag is still on. Destruction lowers both counts to 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, SceneSearchTest,
    testing::Values(
        Change{"NewObject",
               [](Scene& s, GameObject*, Tracked*) { s.CreateObject("n")->AddComponent<TrackedMore>(); }, 2,
               2},
        Change{"ComponentOnAnExistingObject",
               [](Scene& s, GameObject*, Tracked*) { s.FindByName("bare")->AddComponent<Tracked>(); }, 2, 2},
        Change{"ComponentOnAHiddenObject",
               [](Scene&, GameObject* h, Tracked*) { h->AddComponent<Tracked>(); }, 1, 2},
        Change{"HiddenObjectShown",
               [](Scene&, GameObject* h, Tracked*) {
                   // Two changes follow one search. Adding alone would give 1 and 2, as in the
                   // case above; showing the object raises the active count to 2.
                   h->AddComponent<Tracked>();
                   h->SetActive(true);
               },
               2, 2},
        Change{"FoundObjectHidden",
               [](Scene&, GameObject*, Tracked* f) { f->GetGameObject()->SetActive(false); }, 0, 1},
        Change{"MovedUnderAHiddenParent",
               [](Scene&, GameObject* h, Tracked* f) { f->GetTransform()->SetParent(h->GetTransform()); }, 0,
               1},
        Change{"ObjectDestroyed", [](Scene& s, GameObject*, Tracked* f) { s.Destroy(f->GetGameObject()); }, 0,
               0},
        Change{"ComponentDestroyed", [](Scene& s, GameObject*, Tracked* f) { s.Destroy(f); }, 0, 0}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(SceneSearch, AnotherSceneIsSearchedAfresh) {
    Engine engine;
    engine.GetScene().CreateObject("a")->AddComponent<Tracked>();
    ASSERT_EQ(engine.GetScene().FindAll<Tracked>().size(), 1u);
    const uint64_t first = engine.GetScene().StructureVersion();
    engine.LoadScene(std::make_unique<Scene>("empty"));
    // If the new scene could have the same version, a result from the old scene might pass for
    // current and hand out pointers into it.
    EXPECT_NE(engine.GetScene().StructureVersion(), first);
    EXPECT_TRUE(engine.GetScene().FindAll<Tracked>().empty());
    EXPECT_EQ(engine.GetScene().FindFirst<Tracked>(), nullptr);
}

}  // namespace
