// The miner model: the skin goes to the body renderer, the dig clip's strike event becomes
// OnRockHit, and the gear table is read by index with a clear refusal past its end.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/workers/FarmerModel.h"
#include "game/workers/MineTestKit.h"

namespace {
// Puts a FarmerModel on small scene objects and checks what it passes on: a skin to one renderer,
// an animation event to its own OnRockHit, and gear entries by index. Body draws nothing and
// exists only to hold a material, so comparing shared materials shows which renderer Init() chose.
// The renderers are added before Init(), which searches for them.
class Body : public Renderer {
public:
    void Draw(RenderContext& /*ctx*/) override {}
};

class FarmerModelTest : public MineTest {
protected:
    std::shared_ptr<Material> skin = Material::Create("skin", Color::White());
};

TEST_F(FarmerModelTest, SkinGoesToTheRendererOnTheModelItselfFirst) {
    GameObject* o = scene.CreateObject("Model");
    GameObject* child = scene.CreateObject("Gear", o);
    // The child's renderer is created first, so being picked by creation order would give the skin
    // to the wrong one.
    Body* gear = child->AddComponent<Body>();
    Body* body = o->AddComponent<Body>();
    FarmerModel* model = o->AddComponent<FarmerModel>();
    model->Init(skin);
    EXPECT_EQ(body->GetSharedMaterial(), skin);
    EXPECT_EQ(gear->GetSharedMaterial(), nullptr);
}

TEST_F(FarmerModelTest, OtherwiseToTheFirstDescendantEvenInactive) {
    GameObject* o = scene.CreateObject("Model");
    GameObject* hidden = scene.CreateObject("Hidden", o);
    // This renderer sits two levels down under an inactive parent, while the later one is active
    // and only one level down. Choosing it shows that the search goes depth first and ignores the
    // active state.
    Body* body = scene.CreateObject("Body", hidden)->AddComponent<Body>();
    Body* later = scene.CreateObject("Later", o)->AddComponent<Body>();
    hidden->SetActive(false);
    FarmerModel* model = o->AddComponent<FarmerModel>();
    model->Init(skin);
    EXPECT_EQ(body->GetSharedMaterial(), skin);
    EXPECT_EQ(later->GetSharedMaterial(), nullptr);
}

TEST_F(FarmerModelTest, TheDigClipsStrikeEventRaisesOnRockHit) {
    auto controller = std::make_shared<AnimatorController>();
    // The event time is a fraction of the clip: 0.6 of 0.5 s is 0.3 s into each swing. Sixty
    // frames make one second, so strikes fall at 0.3 s and 0.8 s.
    controller->AddState(
        {.name = "Dig", .clip = {.length = 0.5f, .loop = true, .events = {{0.6f, "AnimEvent_OnRockHit"}}}});
    GameObject* o = scene.CreateObject("Model");
    Animator* animator = o->AddComponent<Animator>();
    animator->SetController(controller);
    FarmerModel* model = o->AddComponent<FarmerModel>();
    animator->ClipEvent("AnimEvent_OnRockHit")
        .Subscribe(model, &FarmerModel::AnimEvent_OnRockHit);  // the scene's binding
    int strikes = 0;
    model->OnRockHit.Subscribe([&] { ++strikes; });
    Step(60);  // two swings
    EXPECT_EQ(strikes, 2);
}

TEST_F(FarmerModelTest, GearEntriesByIndex) {
    auto a = Piece("A"), b = Piece("B");
    FarmerModel* model = scene.CreateObject("Model")->AddComponent<FarmerModel>();
    // The entries hold plain pointers, so a and b must stay alive while the table is read. Either
    // piece of an entry may be null.
    model->gearPerLevel = {{a.get(), nullptr, GearSlot::Head}, {nullptr, b.get(), GearSlot::Hand}};
    EXPECT_EQ(model->GetPairAtIndex(1).handPickUpgrade, b.get());
    EXPECT_EQ(model->GetPairAtIndex(1).gearSlot, GearSlot::Hand);
    EXPECT_EQ(model->GetPairAtIndex(0).headGearUpgrade, a.get());
    // With two entries, 2 is the first index past the end; a negative index has to be refused in
    // the same way.
    EXPECT_THROW((void)model->GetPairAtIndex(2), std::out_of_range);
    EXPECT_THROW((void)model->GetPairAtIndex(-1), std::out_of_range);
}
}  // namespace
