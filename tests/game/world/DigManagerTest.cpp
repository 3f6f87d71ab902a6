// Digging: the restored deepest layer, the layer states, the collect section, the dig button at
// start, the dig itself with its save and event, node models and the dig price.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/workers/MineTestKit.h"
#include "game/workers/Ore.h"
#include "game/world/DigManager.h"

namespace {
// Other stands for a mix that no layer here should show, such as earth together with an open side.
// Expected never returns it, so such a layer fails the comparison.
enum class State { NoSides, Dug, Covered, Other };

class DigManagerTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        Haptics::ResetCounts();
    }

    // Tests can still fill in saves and manager fields, such as the price line, between this call
    // and the first Step, which is when the stored layer is read.
    std::vector<MineLayer> Build(double balance = 1e12) {
        MakePlayer(balance);
        MakeRoster();
        MakeDigButton();
        return BuildMine();
    }

    // The earth decides first: with it present, both sides must be hidden. Without it, a shown
    // left side means Dug whatever the right side does, and a right side shown by itself is Other.
    static State StateOf(const DigLayer& layer) {
        const bool earth = layer.digSection->ActiveSelf();
        if (earth)
            return !layer.leftSide->ActiveSelf() && !layer.rightSide->ActiveSelf() ? State::Covered
                                                                                   : State::Other;
        // A dug layer of this mine always shows its left side (layer 1 rule or next in line).
        return layer.leftSide->ActiveSelf() ? State::Dug
                                            : (layer.rightSide->ActiveSelf() ? State::Other : State::NoSides);
    }

    static std::vector<State> States(const std::vector<MineLayer>& mine) {
        std::vector<State> out;
        for (const MineLayer& m : mine) out.push_back(StateOf(*m.layer));
        return out;
    }

    // Layer states expected with lastDugLayer = dug in a mine where every dug layer's left worker
    // is unlocked or next in line.
    static std::vector<State> Expected(int dug, int count = 12) {
        std::vector<State> out;
        // For dug = 5, layers 0, 6 and 7 are open without sides, 1 to 5 are dug and 8 to 11 are
        // covered. For dug = 9 the open pair is 10 and 11, so nothing is left covered.
        for (int i = 0; i < count; ++i) {
            if (i == 0 || i == dug + 1 || i == dug + 2)
                out.push_back(State::NoSides);
            else if (i <= dug)
                out.push_back(State::Dug);
            else
                out.push_back(State::Covered);
        }
        return out;
    }

    [[nodiscard]] glm::vec3 CollectPosition() const { return digManager->collectSection->GetPosition(); }
};

TEST_F(DigManagerTest, NewGameOpensLayerOneWithTheCollectSectionBelow) {
    std::vector<MineLayer> mine = Build();
    // The price line starts at layer 1, so a new game pays 150 + 50 * (1 - 1) = 150.
    digManager->digCostEquation = Line(150.0, 50.0);
    Step();
    EXPECT_EQ(digManager->LastDugLayer(), 1);
    EXPECT_FALSE(digManager->ReachedMax());
    EXPECT_EQ(States(mine), Expected(1));
    EXPECT_FALSE(mine[1].layer->rightSide->ActiveSelf());  // locked and not next in line
    // The collect section sits two layers below the deepest dug one: 1 + 2 = 3.
    EXPECT_EQ(CollectPosition(), mine[3].layer->GetTransform()->GetPosition());
    EXPECT_FLOAT_EQ(digManager->LastDugLayerPosY(), -6.0f);
    EXPECT_EQ(BigAmount::Compare(digManager->GetCurrentDigCost(), BigAmount(150.0)), 0);
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());  // layer 1 still has locked workers
    for (int i = 0; i < 12; ++i) EXPECT_EQ(mine[static_cast<size_t>(i)].layer->ThisLayerIndex(), i);
    // Starting a new game must leave the stored layer alone; a dig is what writes it.
    EXPECT_TRUE(WritesStartingWith("LAST_DUG_LAYER").empty());
}

TEST_F(DigManagerTest, RestoresTheDeepestLayer) {
    Preferences::SetInt("LAST_DUG_LAYER", 5);
    std::vector<MineLayer> mine = Build();
    // Layer n has workers 2n - 2 and 2n - 1, so ids 0 to 7 fill layers 1 to 4. Worker 8, on layer
    // 5's left, is then next in line, which keeps that layer's left side shown while the button
    // stays hidden.
    for (int id = 0; id < 8; ++id) Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_" + std::to_string(id), 1);
    Step();
    EXPECT_EQ(States(mine), Expected(5));
    EXPECT_EQ(CollectPosition(), mine[7].layer->GetTransform()->GetPosition());
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());  // layer 5's workers are locked
}

struct ButtonCase {
    int unlockedUpTo;  // workers 0..unlockedUpTo are bought
    bool shown;
};
class DigButtonAtStartTest : public DigManagerTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DigButtonAtStartTest, ShownOnlyWhenTheDeepestLayersWorkersAreAllBought) {
    for (int id = 0; id <= GetParam().unlockedUpTo; ++id)
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_" + std::to_string(id), 1);
    Build();
    Step();
    EXPECT_EQ(digButton->GetGameObject()->ActiveSelf(), GetParam().shown);
}

// Layer 1 is the deepest here and has workers 0 and 1. Owning 0 alone isn't enough, and owning 2
// from layer 2 as well changes nothing.
INSTANTIATE_TEST_SUITE_P(Workers, DigButtonAtStartTest,
                         ::testing::Values(ButtonCase{1, true}, ButtonCase{0, false}, ButtonCase{-1, false},
                                           ButtonCase{2, true}));

TEST_F(DigManagerTest, DeepestLayerDugHidesTheButtonAndParksTheCollectSectionAtEleven) {
    Preferences::SetInt("LAST_DUG_LAYER", 9);
    // Both workers of layers 1 to 9 are bought, so the button would be due if the mine had not
    // reached its end.
    for (int id = 0; id < 18; ++id)
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_" + std::to_string(id), 1);
    std::vector<MineLayer> mine = Build();
    Step();
    EXPECT_TRUE(digManager->ReachedMax());
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(CollectPosition(), mine[11].layer->GetTransform()->GetPosition());
    EXPECT_EQ(States(mine), Expected(9));
}

struct ClampCase {
    int stored;
    int used;
};
class StoredLayerTest : public DigManagerTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(StoredLayerTest, OutsideOneToNineIsClampedWithAWarning) {
    const ClampCase c = GetParam();
    Preferences::SetInt("LAST_DUG_LAYER", c.stored);
    // Enough workers for layers 1 to 11, so a dug layer shows its left side whatever the stored
    // value, as Expected requires.
    for (int id = 0; id < 22; ++id)
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_" + std::to_string(id), 1);
    std::vector<MineLayer> mine = Build();
    Log::Capture log;
    Step();
    EXPECT_EQ(digManager->LastDugLayer(), c.used);
    EXPECT_EQ(States(mine), Expected(c.used));
    std::vector<std::string> warnings;
    for (const Log::Line& line : log.Lines())
        if (line.level == Log::Level::Warning && line.text.find("LAST_DUG_LAYER") != std::string::npos)
            warnings.push_back(line.text);
    // A value already in range, here 1 and 9, has to pass silently; one outside gives exactly one
    // warning naming both numbers, such as 42 and 9.
    if (c.stored == c.used) {
        EXPECT_TRUE(warnings.empty());
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("holds " + std::to_string(c.stored)), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("using " + std::to_string(c.used)), std::string::npos) << warnings[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StoredLayerTest,
                         ::testing::Values(ClampCase{0, 1}, ClampCase{-4, 1}, ClampCase{10, 9},
                                           ClampCase{42, 9}, ClampCase{1, 1}, ClampCase{9, 9}));

TEST_F(DigManagerTest, DigDeeperSavesThenAnnouncesTheNewLayer) {
    std::vector<MineLayer> mine = Build();
    auto effect = Piece("DigEffect");
    digManager->digEffect = effect.get();
    digManager->digEffectOffset = glm::vec3(0.0f, 1.0f, -1.0f);
    Step();
    int storedWhenAnnounced = -1;
    int announced = -1;
    int calls = 0;
    digManager->OnLayerDug.Subscribe([&](int layer) {
        // Read inside the handler, so the value shows whether the save came before the event. If
        // the event came first, this would still be -1.
        storedWhenAnnounced = Preferences::GetInt("LAST_DUG_LAYER", -1);
        announced = layer;
        ++calls;
    });
    digManager->DigDeeper();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(storedWhenAnnounced, 2);
    EXPECT_EQ(digManager->LastDugLayer(), 2);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::Success), 1);
    EXPECT_EQ(States(mine), Expected(2));
    EXPECT_EQ(CollectPosition(), mine[4].layer->GetTransform()->GetPosition());

    // The effect plays at the collect section's new place and goes back to the pool after 2 s.
    GameObject* played = nullptr;
    for (GameObject* o : scene.Roots())
        if (o->name == "DigEffect") played = o;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetTransform()->GetPosition(),
              mine[4].layer->GetTransform()->GetPosition() + glm::vec3(0, 1, -1));
    // 110 steps are about 1.83 s and 125 about 2.08 s, on either side of the 2 s.
    Step(110);
    EXPECT_EQ(ObjectPool::FreeCount(*effect), 0);
    Step(15);
    EXPECT_EQ(ObjectPool::FreeCount(*effect), 1);
}

TEST_F(DigManagerTest, EachDugLayerGetsItsNodeModelsOncePerRun) {
    MakePlayer(0);
    MakeRoster();
    MakeDigButton();
    // Build() leaves the node type at its default; these nodes have to be Ore, whose layerOwner is
    // read at the end.
    std::vector<MineLayer> mine = BuildMine<Farmer, Ore>();
    auto rock = Piece("Rock");
    FarmableLootableRange band;
    band.layerRange = glm::ivec2(0, 20);
    band.farmableTemplate = rock.get();
    digManager->worldDigLayerData = {&band};
    // Adds up both nodes of a layer, for layers 1 to 4, so 2 stands for one model on each side and
    // 4 would mean they were placed twice.
    const auto models = [&] {
        std::vector<int> counts;
        for (size_t i = 1; i < 5; ++i)
            counts.push_back(mine[i].leftNode->GetTransform()->ChildCount() +
                             mine[i].rightNode->GetTransform()->ChildCount());
        return counts;
    };
    Step();
    EXPECT_EQ(models(), (std::vector<int>{2, 0, 0, 0}));
    digManager->DigDeeper();
    digManager->DigDeeper();
    // Two digs lead from layer 1 to layer 3. Layers dug earlier must stay at 2, and layer 4 is
    // still without models.
    EXPECT_EQ(models(), (std::vector<int>{2, 2, 2, 0}));
    EXPECT_EQ(static_cast<Ore*>(mine[3].rightNode)->layerOwner, 3);
}

TEST_F(DigManagerTest, DigPriceFollowsTheDeepestLayer) {
    Build();
    digManager->digCostEquation = Line(100.0, 10.0);
    Step();
    digManager->DigDeeper();
    digManager->DigDeeper();
    // Two digs lead to layer 3: 100 + 10 * (3 - 1) = 120.
    EXPECT_EQ(BigAmount::Compare(digManager->GetCurrentDigCost(), BigAmount(120.0)), 0);
}

TEST_F(DigManagerTest, LastDugLayerPosYWithoutLayersIsZero) {
    MakePlayer(0);
    MakeRoster();
    DigManager* manager = scene.CreateObject("DigManager")->AddComponent<DigManager>();
    // No frame has run and the manager was given no layers, so the getter must answer without
    // reading one.
    EXPECT_FLOAT_EQ(manager->LastDugLayerPosY(), 0.0f);
}
}  // namespace
