// The ore node: what each hit pays and shows, and the loot piece each completion throws out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/TextLabel.h"
#include "game/feedback/GUIManager.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/loot/Lootable.h"
#include "game/loot/LootableData.h"
#include "game/ui/FarmerUI.h"
#include "game/workers/MineTestKit.h"
#include "game/workers/Ore.h"

namespace {
class OreTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        MakePlayer(0);
        text = std::make_unique<Template>(
            Template{"FloatingText", [](GameObject& root) { root.AddComponent<TextLabel>(); }});
        GUIManager* gui = scene.CreateObject("GUI")->AddComponent<GUIManager>();
        gui->floatingText = text.get();

        hitEffect = Piece("HitEffect");
        lootModel = Piece("LootModel");
        wrapper = std::make_unique<Template>(
            Template{"LootPiece", [](GameObject& root) { root.AddComponent<Lootable>(); }});
        // The ore's layerSet of 1 picks this band, second in the dig manager's list; the first
        // pays 1, so a wrong pick shows up as a wrong sum.
        band.currencyOnFarmD = 12.0;
        band.lootableVFX = hitEffect.get();
        band.lootableTemplate = lootModel.get();
        band.data = &lootData;
        other.currencyOnFarmD = 1.0;

        // Only the bands and the wrapper are read from the dig manager; it is not started.
        DigManager* mine = scene.CreateObject("DigManager")->AddComponent<DigManager>();
        mine->SetEnabled(false);
        mine->worldDigLayerData = {&other, &band};
        mine->lootableWrapper = wrapper.get();

        // A worker object with its (not started) panel and the panel copy the texts float over.
        GameObject* worker = scene.CreateObject("Worker");
        FarmerUI* ui = worker->AddComponent<FarmerUI>();
        ui->SetEnabled(false);
        GameObject* spawn = scene.CreateObject("Spawn", worker);
        panelCopy = scene.CreateObject("Panel", spawn);
        ui->farmerWorldCanvasSpawn = spawn->GetTransform();

        auto controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Hit");
        controller->AddState({.name = "Idle"});
        GameObject* o = scene.CreateObject("Ore", worker);
        o->GetTransform()->SetPosition(glm::vec3(2.0f, -3.0f, 0.0f));
        o->GetTransform()->SetEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));  // right is +y, up is -x
        o->AddComponent<Animator>()->SetController(controller);
        ore = o->AddComponent<Ore>();
        ore->hitsToLoot = 2.0f;
        // Taken along the ore's own axes: with right as +y and up as -x, (0.5, 0.25) becomes
        // (-0.25, +0.5) in the world.
        ore->offset = glm::vec2(0.5f, 0.25f);
        ore->layerSet = 1;
        // Differs from layerSet, so a loot piece that reports 4 has taken the owner layer and not
        // the band index.
        ore->layerOwner = 4;
        ore->Init(0);
        Step();
    }

    [[nodiscard]] int FloatingTexts() const { return panelCopy->GetTransform()->ChildCount(); }

    // Inactive objects are passed over, so one of the same name that is out of play is not
    // returned.
    GameObject* FindRoot(const std::string& name) const {
        for (GameObject* o : scene.Roots())
            if (o->name == name && o->ActiveSelf()) return o;
        return nullptr;
    }

    // The bands, the GUI manager and the dig manager hold raw pointers to these templates; the
    // fixture keeps them alive for the whole test.
    std::unique_ptr<Template> text, hitEffect, lootModel, wrapper;
    LootableData lootData;
    FarmableLootableRange band, other;
    GameObject* panelCopy = nullptr;
    Ore* ore = nullptr;
};

TEST_F(OreTest, EachHitPaysTheBandsMoneyToTheWalletAndTheCounterAndFloatsIt) {
    // Unlike the wallet, which starts at 0, the counter's starting value isn't assumed; the test
    // checks how much it rises.
    const BigAmount shownBefore = MoneyUI::Instance().DisplayedMoney();
    ore->Progress();
    EXPECT_EQ(BigAmount::Compare(ore->MoneyPerHit(), BigAmount(12.0)), 0);
    EXPECT_EQ(BigAmount::Compare(money->Balance(), BigAmount(12.0)), 0);
    EXPECT_EQ(BigAmount::Compare(MoneyUI::Instance().DisplayedMoney(), shownBefore + BigAmount(12.0)), 0);
    EXPECT_EQ(FloatingTexts(), 1);
    EXPECT_EQ(FindRoot("LootPiece"), nullptr);
    EXPECT_TRUE(ore->GetComponent<Animator>()->GetBool("Hit"));
}

TEST_F(OreTest, HitEffectPlaysAtTheOffsetAndGoesBackAfterOneAndAHalfSeconds) {
    ore->Progress();
    GameObject* fx = FindRoot("HitEffect");
    ASSERT_NE(fx, nullptr);
    const glm::vec3 p = fx->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 2.0f - 0.25f, 1e-5f);
    EXPECT_NEAR(p.y, -3.0f + 0.5f, 1e-5f);
    // At 60 steps a second, 85 are about 1.42 s and the effect is still out; ten more make 1.58 s,
    // past its 1.5 s.
    Step(85);
    EXPECT_EQ(ObjectPool::FreeCount(*hitEffect), 0);
    Step(10);
    EXPECT_EQ(ObjectPool::FreeCount(*hitEffect), 1);
}

TEST_F(OreTest, CompletingHitThrowsOutExactlyOnePiece) {
    ore->Progress();
    // With hitsToLoot at 2 this hit completes the node. It still pays and floats its text like the
    // first, hence 2 texts and 2 * 12 = 24.
    ore->Progress();
    EXPECT_EQ(FloatingTexts(), 2);
    EXPECT_EQ(BigAmount::Compare(money->Balance(), BigAmount(24.0)), 0);
    int pieces = 0;
    GameObject* piece = nullptr;
    // The count doesn't ask whether a piece is active, unlike FindRoot, so a second one in either
    // state would fail the test.
    for (GameObject* o : scene.Roots())
        if (o->name == "LootPiece") {
            ++pieces;
            piece = o;
        }
    ASSERT_EQ(pieces, 1);
    Lootable* loot = piece->GetComponent<Lootable>();
    EXPECT_EQ(loot->Data(), &lootData);
    EXPECT_EQ(loot->SpawnedLayer(), 4);

    const Transform* t = piece->GetTransform();
    // The height part 0.25 is doubled and points along -x, giving 1.5; the sideways part 0.5 is
    // not doubled and raises y to -2.5.
    EXPECT_NEAR(t->GetPosition().x, 2.0f - 0.5f, 1e-5f);  // twice the hit's height offset
    EXPECT_NEAR(t->GetPosition().y, -3.0f + 0.5f, 1e-5f);
    EXPECT_EQ(t->GetLocalScale(), glm::vec3(1.25f));
    ASSERT_GE(t->ChildCount(), 1);
    EXPECT_EQ(t->GetChild(0)->GetGameObject()->name, "LootModel");
    // A quaternion and its negative are the same rotation, so either sign of the dot product is
    // accepted.
    EXPECT_NEAR(std::abs(glm::dot(t->GetRotation(), ore->GetTransform()->GetRotation())), 1.0f, 1e-5f);
}
}  // namespace
