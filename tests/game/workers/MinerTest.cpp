// The miner: strikes from the dig animation, its save keys, the dig speed with and without a
// fever, the level-up effect and gear, and the gear restore at start-up.
#include <gtest/gtest.h>

#include <climits>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/pool/ObjectPool.h"
#include "game/feedback/FeverManager.h"
#include "game/loot/CameraLooter.h"
#include "game/workers/FarmerModel.h"
#include "game/workers/MineTestKit.h"
#include "game/workers/Miner.h"

namespace {
// One swing a second at speed 1, the pick striking half way.
std::shared_ptr<const AnimatorController> DigController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("digSpeedMultiplier", 1.0f);
    c->AddTrigger("LevelUp");
    // The strike sits at 0.5 s of a one second loop, so at speed s the strikes land at 0.5/s,
    // 1.5/s, 2.5/s and so on. DigSpeed() reads the same speed parameter back.
    c->AddState({.name = "Dig",
                 .clip = {.length = 1.0f, .loop = true, .events = {{0.5f, "AnimEvent_OnRockHit"}}},
                 .speedParameter = "digSpeedMultiplier"});
    return c;
}

// Tests write the save with Restore, build the objects with MakeMiner and then call Init(0), which
// applies the saved level at once: the dig speed can be read without a Step.
class MinerTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        Haptics::ResetCounts();
        Touch::Reset();
        MakePlayer(1e12);
        MakeRoster(5);  // speeds 1, 1.5, 2, ... by level; 5 purchases a level
        fever = scene.CreateObject("Fever")->AddComponent<FeverManager>();
        // Fever taps ask the looter whether a looting touch is active; this one never is.
        scene.CreateObject("Looter")->AddComponent<CameraLooter>()->SetEnabled(false);
        for (int i = 1; i <= 10; ++i) {
            heads.push_back(Piece("H" + std::to_string(i)));
            hands.push_back(Piece("P" + std::to_string(i)));
        }
        effect = Piece("LevelUpEffect");
    }
    // The touch system dies before the fixture's engine, which must not call it then.
    void TearDown() override {
        engine.RemoveSystem(&touch);
        MineTest::TearDown();
    }

    // Gear table alternating Head (levels 1, 3, ...) and Hand (levels 2, 4, ...).
    std::vector<TemplateSlotPair> Alternating(int entries) {
        // Entry i carries both pieces of level i + 1, and its slot says which one is meant: entry
        // 2 holds H3 and P3 but is a Head entry. The indexing is unchecked, so entries must not
        // exceed the ten pieces made in SetUp.
        std::vector<TemplateSlotPair> table;
        for (int i = 0; i < entries; ++i)
            table.push_back({heads[static_cast<size_t>(i)].get(), hands[static_cast<size_t>(i)].get(),
                             i % 2 == 0 ? GearSlot::Head : GearSlot::Hand});
        return table;
    }

    // Init is left to the caller, so that a save or a running fever can be in place before it.
    Miner& MakeMiner(int gearEntries = 10) {
        Scene::Batch batch(scene);
        GameObject* o = scene.CreateObject("Miner");
        o->GetTransform()->SetPosition(glm::vec3(-3.0f, -6.0f, 0.0f));
        miner = o->AddComponent<Miner>();
        miner->lvlUpEffect = effect.get();
        miner->feverEffect = scene.CreateObject("FeverEffect", o);
        GameObject* m = scene.CreateObject("Model", o);
        animator = m->AddComponent<Animator>();
        animator->SetController(DigController());
        model = m->AddComponent<FarmerModel>();
        animator->ClipEvent("AnimEvent_OnRockHit").Subscribe(model, &FarmerModel::AnimEvent_OnRockHit);
        model->headTransform = scene.CreateObject("Head", m);
        model->handTransform = scene.CreateObject("Hand", m);
        model->gearPerLevel = Alternating(gearEntries);
        for (int i = 0; i < 2; ++i) {
            Farmable* node = scene.CreateObject("Node", o)->AddComponent<Farmable>();
            // Far more than the strikes of the longest test, so the goal is not reached and
            // CurrentHits stays a plain count of strikes.
            node->hitsToLoot = 100.0f;
            miner->farmables.push_back(node);
        }
        return *miner;
    }

    void Restore(int level, bool unlocked = true) {
        Preferences::SetInt("CURRENT_MINER_IS_UNLOCKED_0", unlocked ? 1 : 0);
        Preferences::SetInt("CURRENT_MINER_LEVEL_0", level);
    }

    // Names of the pieces an anchor holds once the frame's destructions are done.
    static std::vector<std::string> Worn(const Ref<GameObject>& anchor) {
        std::vector<std::string> names;
        for (GameObject* c : anchor->Children())
            if (!c->IsDestroying()) names.push_back(c->name);
        return names;
    }

    [[nodiscard]] float DigSpeed() const { return animator->GetFloat("digSpeedMultiplier"); }

    // Press and release share the id 7 and fall into one Step. The tests add the touch system to
    // the engine first; two taps in a row then start the fever.
    void Tap() {
        Touch::Inject(7, 200.0f, 300.0f, true);
        Touch::Inject(7, 200.0f, 300.0f, false);
        Step();
    }

    std::vector<std::unique_ptr<Template>> heads, hands;
    std::unique_ptr<Template> effect;
    FeverManager* fever = nullptr;
    Miner* miner = nullptr;
    FarmerModel* model = nullptr;
    Animator* animator = nullptr;
    TouchSystem touch;
};

TEST_F(MinerTest, SavesUnderItsOwnKeys) {
    MakeMiner().Init(0);
    miner->Unlock();
    // With 5 purchases a level, the fifth raises the miner to level 1 and the sixth is left over
    // as 1 XP.
    for (int i = 0; i < 6; ++i) miner->UpgradeButton();
    EXPECT_EQ(Preferences::GetInt("CURRENT_MINER_IS_UNLOCKED_0", 0), 1);
    EXPECT_EQ(Preferences::GetInt("CURRENT_MINER_LEVEL_0", 0), 1);
    EXPECT_EQ(Preferences::GetInt("CURRENT_MINER_XP_0", 0), 1);
    EXPECT_TRUE(WritesStartingWith("CURRENT_FARMER").empty());
}

TEST_F(MinerTest, EveryStrikeOfTheDigAnimationHitsEachNodeOnce) {
    Restore(0);
    MakeMiner().Init(0);
    Step(60);  // one swing at speed 1
    for (const Ref<Farmable>& node : miner->farmables) EXPECT_EQ(node->CurrentHits(), 1);
    model->AnimEvent_OnRockHit();
    for (const Ref<Farmable>& node : miner->farmables) EXPECT_EQ(node->CurrentHits(), 2);
}

TEST_F(MinerTest, UnlockedMinerDigsAtItsSpeed) {
    Restore(1);
    MakeMiner().Init(0);
    EXPECT_FLOAT_EQ(DigSpeed(), 1.5f);
    Step(120);  // 2 s at 1.5 swings a second
    // At 1.5 swings a second the strikes land at about 0.33 s, 1 s and 1.67 s, so three fall
    // inside the 2 s.
    EXPECT_EQ(miner->farmables[0]->CurrentHits(), 3);
}

TEST_F(MinerTest, LockedMinerHidesItsModelAndLeavesTheAnimatorAlone) {
    // Level 3 would give speed 2.5, so the 1.0 read below shows that Init wrote no speed for a
    // locked miner.
    Restore(3, false);
    MakeMiner().Init(0);
    EXPECT_FALSE(model->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(DigSpeed(), 1.0f);  // the controller's default
    Step(120);
    EXPECT_EQ(miner->farmables[0]->CurrentHits(), 0);
}

TEST_F(MinerTest, FeverMultipliesTheDigSpeedAndItsEndRestoresIt) {
    Restore(1);
    MakeMiner().Init(0);
    engine.AddSystem(&touch);
    Step();
    EXPECT_FALSE(miner->feverEffect->ActiveSelf());
    Tap();
    Tap();
    ASSERT_TRUE(fever->FeverOn());
    // Level 1's speed of 1.5 times the fever's factor of 5.
    EXPECT_FLOAT_EQ(DigSpeed(), 7.5f);
    EXPECT_TRUE(miner->feverEffect->ActiveSelf());

    for (int i = 0; i < 5; ++i) miner->UpgradeButton();  // level 2 during the fever
    // The factor applies to the new level's own speed: 2.0 times 5 is 10.
    EXPECT_FLOAT_EQ(DigSpeed(), 10.0f);

    Step(70);  // the fever lasts 1 s
    ASSERT_FALSE(fever->FeverOn());
    // The end has to fall back to the speed of the current level; putting back the value from
    // before the fever would give 1.5.
    EXPECT_FLOAT_EQ(DigSpeed(), 2.0f);
    EXPECT_FALSE(miner->feverEffect->ActiveSelf());
}

// Here the fever begins before the miner exists, so the miner can't have heard it start; Init has
// to look at the current state.
TEST_F(MinerTest, InitShowsTheFeverEffectOfARunningFever) {
    engine.AddSystem(&touch);
    Step();
    Tap();
    Tap();
    ASSERT_TRUE(fever->FeverOn());
    Restore(1);
    MakeMiner().Init(0);
    EXPECT_TRUE(miner->feverEffect->ActiveSelf());
}

TEST_F(MinerTest, LevelUpPlaysTheEffectAndPutsOnTheLevelsPiece) {
    Restore(2);
    MakeMiner().Init(0);
    Step();
    // This leads from level 2 to level 3, whose entry has index 2: a Head entry with H3. The hand
    // keeps the P2 put on by the restore.
    for (int i = 0; i < 5; ++i) miner->UpgradeButton();
    ASSERT_EQ(miner->CurrentLevel(), 3);
    EXPECT_TRUE(animator->GetBool("LevelUp"));
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 1);
    Step();
    EXPECT_EQ(Worn(model->headTransform), std::vector<std::string>{"H3"});
    EXPECT_EQ(Worn(model->handTransform), std::vector<std::string>{"P2"});

    GameObject* played = nullptr;
    for (GameObject* o : scene.Roots())
        if (o->name == "LevelUpEffect") played = o;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetTransform()->GetPosition(), miner->GetTransform()->GetPosition());
    const glm::quat tilt = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    // A dot product of 1 means the same rotation with the same sign; the negated quaternion,
    // though an equal rotation, would fail here.
    EXPECT_NEAR(glm::dot(played->GetTransform()->GetRotation(), tilt), 1.0f, 1e-5f);
    // With the Step above, 176 frames or about 2.93 s have passed and the effect is still out; ten
    // more make 3.1 s, and by then it must be back in the pool.
    Step(175);
    EXPECT_EQ(ObjectPool::FreeCount(*effect), 0);
    Step(10);
    EXPECT_EQ(ObjectPool::FreeCount(*effect), 1);
}

TEST_F(MinerTest, HandEntryReplacesThePickEvenWithAnEmptyHead) {
    MakeMiner().Init(0);
    miner->ChangeGear({nullptr, hands[0].get(), GearSlot::Hand});
    Step();
    // This entry does carry a head, H6, but its slot is Hand, so the head anchor must stay empty
    // while P2 takes the place of P1.
    miner->ChangeGear({heads[5].get(), hands[1].get(), GearSlot::Hand});
    Step();
    EXPECT_TRUE(Worn(model->headTransform).empty());
    EXPECT_EQ(Worn(model->handTransform), std::vector<std::string>{"P2"});
    miner->ChangeGear({heads[5].get(), hands[2].get(), GearSlot::Both});
    // The first pair is replaced before any frame has passed, so H6 and P3 must not linger beside
    // H7 and P4.
    miner->ChangeGear({heads[6].get(), hands[3].get(), GearSlot::Both});  // twice in one frame
    Step();
    EXPECT_EQ(Worn(model->headTransform), std::vector<std::string>{"H7"});
    EXPECT_EQ(Worn(model->handTransform), std::vector<std::string>{"P4"});
}

struct RestoreCase {
    int level;
    std::vector<std::string> head;
    std::vector<std::string> hand;
};
class MinerRestoreTest : public MinerTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(MinerRestoreTest, PutsOnTheGearOfTheLastTwoLevels) {
    Restore(GetParam().level);
    MakeMiner().Init(0);
    Step();
    EXPECT_EQ(Worn(model->headTransform), GetParam().head);
    EXPECT_EQ(Worn(model->handTransform), GetParam().hand);
}

// Up to level 8, level n wears entries n - 1 and n - 2 where they exist: level 8 takes entry 7,
// the hand piece P8, and entry 6, the head piece H7, while level 1 has entry 0 alone. The rows for
// 9 and 10 differ: nothing at 9, and at 10 P10 without a head piece.
INSTANTIATE_TEST_SUITE_P(Levels, MinerRestoreTest,
                         ::testing::Values(RestoreCase{0, {}, {}}, RestoreCase{1, {"H1"}, {}},
                                           RestoreCase{2, {"H1"}, {"P2"}}, RestoreCase{3, {"H3"}, {"P2"}},
                                           RestoreCase{8, {"H7"}, {"P8"}}, RestoreCase{9, {}, {}},
                                           RestoreCase{10, {}, {"P10"}},
                                           // Stored levels past either end (a damaged save) are
                                           // held to 0 and to the top level: no gear entry -5.
                                           RestoreCase{-5, {}, {}}, RestoreCase{-1, {}, {}},
                                           RestoreCase{INT_MIN, {}, {}}, RestoreCase{11, {}, {"P10"}},
                                           RestoreCase{INT_MAX, {}, {"P10"}}));

TEST_F(MinerTest, GearTableShorterThanTheTopLevelIsRefusedAtRestore) {
    Restore(10);
    MakeMiner(9);
    try {
        miner->Init(0);
        FAIL() << "expected the restore to refuse";
    } catch (const std::out_of_range& e) {
        const std::string message = e.what();
        // The index counts from 0: level 10 needs entry 9, and a table of 9 entries ends at entry
        // 8.
        EXPECT_NE(message.find("gear entry 9"), std::string::npos) << message;
        EXPECT_NE(message.find("9 entries"), std::string::npos) << message;
    }
}
}  // namespace
