// An object's HierarchyVersion must move, for it and every object above it, whenever a walk of
// its subtree could see something new, and stay put for changes no such walk sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

class Probe : public Component {};

// root > branch > leaf, plus a sibling of branch and an unrelated object.
struct Tree {
    GameObject* root;
    GameObject* branch;
    GameObject* leaf;
    GameObject* sibling;
    GameObject* elsewhere;
    Probe* probe;  // on leaf
};

struct Change {
    const char* name;
    std::function<void(Scene&, Tree&)> apply;
    bool moves;                 // whether leaf's ancestors (branch, root) get a new version
    bool branchToo = true;      // false: the change is beside branch, only root's moves
    bool elsewhereToo = false;  // the unrelated object takes part (a move to or from it)
};

class HierarchyVersionTest : public testing::TestWithParam<Change> {};

TEST_P(HierarchyVersionTest, MovesForWhatASubtreeWalkSees) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Tree t{};
    t.root = scene.CreateObject("root");
    t.branch = scene.CreateObject("branch", t.root);
    t.leaf = scene.CreateObject("leaf", t.branch);
    t.sibling = scene.CreateObject("sibling", t.root);
    t.elsewhere = scene.CreateObject("elsewhere");
    t.probe = t.leaf->AddComponent<Probe>();
    engine.Step(1.0f / 60.0f);
    const uint64_t root = t.root->HierarchyVersion(), branch = t.branch->HierarchyVersion();
    const uint64_t elsewhere = t.elsewhere->HierarchyVersion();

    const Change& c = GetParam();
    c.apply(scene, t);
    engine.Step(1.0f / 60.0f);  // deferred destruction happens at the frame's end

    EXPECT_EQ(t.root->HierarchyVersion() != root, c.moves) << c.name;
    EXPECT_EQ(t.branch->HierarchyVersion() != branch, c.moves && c.branchToo) << c.name;
    EXPECT_EQ(t.elsewhere->HierarchyVersion() != elsewhere, c.elsewhereToo) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HierarchyVersionTest,
    testing::Values(
        Change{"Nothing", [](Scene&, Tree&) {}, false},
        Change{"LeafMoved",
               [](Scene&, Tree& t) {
                   t.leaf->GetTransform()->SetLocalPosition({1, 2, 3});
               },
               false},
        Change{"ChildMade", [](Scene& s, Tree& t) { s.CreateObject("new", t.leaf); }, true},
        Change{"ComponentAdded", [](Scene&, Tree& t) { t.leaf->AddComponent<Probe>(); }, true},
        Change{"ComponentDisabled", [](Scene&, Tree& t) { t.probe->SetEnabled(false); }, true},
        Change{"LeafHidden", [](Scene&, Tree& t) { t.leaf->SetActive(false); }, true},
        Change{"LeafMovedOut",
               [](Scene&, Tree& t) { t.leaf->GetTransform()->SetParent(t.elsewhere->GetTransform()); }, true,
               true, true},
        Change{"ObjectMovedIn",
               [](Scene&, Tree& t) { t.elsewhere->GetTransform()->SetParent(t.leaf->GetTransform()); }, true,
               true, true},
        Change{"LeafDestroyed", [](Scene& s, Tree& t) { s.Destroy(t.leaf); }, true},
        Change{"ComponentDestroyed", [](Scene& s, Tree& t) { s.Destroy(t.probe); }, true},
        Change{"ChildMadeBesideBranch", [](Scene& s, Tree& t) { s.CreateObject("new", t.sibling); }, true,
               false}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(HierarchyVersion, MovesWhenSiblingsAreReordered) {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* root = scene.CreateObject("root");
    scene.CreateObject("a", root);
    GameObject* b = scene.CreateObject("b", root);
    const uint64_t before = root->HierarchyVersion();
    b->GetTransform()->SetAsFirstSibling();
    EXPECT_NE(root->HierarchyVersion(), before);
}

TEST(HierarchyVersion, NeverRepeatsForAnObjectMadeWhereAnotherWas) {
    Engine engine;
    uint64_t highest = 0;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = engine.GetScene().CreateObject("o");
        EXPECT_GT(o->HierarchyVersion(), highest);
        highest = o->HierarchyVersion();
        engine.GetScene().Destroy(o);
        engine.Step(1.0f / 60.0f);
    }
}

}  // namespace
