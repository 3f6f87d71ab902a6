// The roster: numbering by position, the last unlocked worker and what buying reveals, skins
// and curve lookups.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/workers/FarmManager.h"
#include "game/workers/MineTestKit.h"

namespace {
// Each test builds a mine, changes stored values or component fields, and then steps the engine
// once, because the roster numbers and restores the workers in that first step. From there the
// tests read numbers back through the nodes, workers and roster, or call Unlock() and DigFurther()
// and check at once what became visible. Anything a worker must start with therefore has to be in
// place before Step(). The skin and curve tests need no mine and call the roster directly.
class FarmManagerTest : public MineTest {
protected:
    // A mine with a rich player, the roster and the dig button; call Start() to run it.
    std::vector<MineLayer> Build() {
        // Unlock() takes its price without checking the balance, so the large sum is there to keep
        // the wallet positive through every purchase.
        MakePlayer(1e12);
        MakeRoster();
        MakeDigButton();
        return BuildMine();
    }
};

TEST_F(FarmManagerTest, NumbersNodesAndWorkersFromTopLeftToBottomRight) {
    std::vector<MineLayer> mine = Build();
    Step();
    for (int layer = 1; layer < 12; ++layer) {
        const MineLayer& m = mine[static_cast<size_t>(layer)];
        // Layer 0 has no workers, so numbering begins at layer 1 with two numbers a layer: layer 3
        // gives 2 * (3 - 1) = 4 on the left and 5 on the right.
        const int left = 2 * (layer - 1);
        EXPECT_EQ(m.leftNode->ID(), left) << "layer " << layer;
        EXPECT_EQ(m.left->ID(), left) << "layer " << layer;
        EXPECT_EQ(m.rightNode->ID(), left + 1) << "layer " << layer;
        EXPECT_EQ(m.right->ID(), left + 1) << "layer " << layer;
    }
    // Eleven layers with two workers each. Index 3 is the right side of layer 2, so a place in
    // either list equals the number.
    ASSERT_EQ(roster->Farmers().size(), 22u);
    EXPECT_EQ(roster->Farmers()[3].Get(), mine[2].right);
    EXPECT_EQ(roster->SortedFarmables()[3].Get(), mine[2].rightNode->GetTransform());
}

TEST_F(FarmManagerTest, SameHeightNodesNumberLeftFirst) {
    // Heights 5, 5, 3, 3 and x -1, 1, -1, 1, given in a scrambled order.
    std::vector<MineLayer> mine = Build();
    // Only the nodes move; their workers stay where they were built. Layer 3 lies at y = -9, so
    // these four spots are the highest and take numbers 0 to 3.
    const glm::vec3 spots[4] = {{1, 3, 0}, {-1, 5, 0}, {-1, 3, 0}, {1, 5, 0}};
    Farmable* nodes[4] = {mine[1].leftNode, mine[1].rightNode, mine[2].leftNode, mine[2].rightNode};
    for (int i = 0; i < 4; ++i) nodes[i]->GetTransform()->SetPosition(spots[i]);
    Step();
    EXPECT_EQ(nodes[1]->ID(), 0);
    EXPECT_EQ(nodes[3]->ID(), 1);
    EXPECT_EQ(nodes[2]->ID(), 2);
    EXPECT_EQ(nodes[0]->ID(), 3);
    // A node's parent is its worker, which must take the node's number even though its own
    // position would give another.
    for (Farmable* n : nodes)
        EXPECT_EQ(n->GetTransform()->GetParent()->GetGameObject()->GetComponent<Farmer>()->ID(), n->ID());
}

TEST_F(FarmManagerTest, NodeAndWorkerRestoreUnderTheSameNumber) {
    // Number 3 is the right side of layer 2. Four hits are short of the node's target of 5, so the
    // count is restored unchanged.
    Preferences::SetInt("CURRENT_FARMABLE_PROGRESS_3", 4);
    Preferences::SetInt("CURRENT_FARMER_LEVEL_3", 6);
    std::vector<MineLayer> mine = Build();
    Step();
    EXPECT_EQ(mine[2].rightNode->CurrentHits(), 4);
    EXPECT_EQ(mine[2].right->CurrentLevel(), 6);
}

TEST_F(FarmManagerTest, AllLockedLeavesLastUnlockedAtOne) {
    Build();
    Step();
    // The result is 1 even with nobody unlocked, so a 1 alone does not prove that worker 1 was
    // bought.
    EXPECT_EQ(roster->LastUnlockedFarmer(), 1);
}

TEST_F(FarmManagerTest, LastUnlockedIsTheHighestUnlockedNumber) {
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_1", 1);
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_2", 1);
    Build();
    Step();
    EXPECT_EQ(roster->LastUnlockedFarmer(), 2);
}

TEST_F(FarmManagerTest, BuyingInOrderRevealsTheNextSlotOrTheDigButton) {
    std::vector<MineLayer> mine = Build();
    // This has to precede Step(), since the flag is read when the worker is initialised.
    mine[1].left->startUnlocked = true;
    Step();
    EXPECT_EQ(roster->LastUnlockedFarmer(), 0);
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());  // layer 1's right worker is locked

    // The roster reacts inside Unlock(), with no frame in between. Worker 1 completes layer 1, so
    // the dig button appears instead of another slot.
    mine[1].right->Unlock();
    EXPECT_EQ(roster->LastUnlockedFarmer(), 1);
    EXPECT_TRUE(digButton->GetGameObject()->ActiveSelf());

    digButton->DigFurther();
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mine[2].layer->rightSide->ActiveSelf());
    // Worker 2 is only the first half of layer 2, so its purchase reveals the right side and
    // leaves the button hidden.
    mine[2].left->Unlock();
    EXPECT_EQ(roster->LastUnlockedFarmer(), 2);
    EXPECT_TRUE(mine[2].layer->rightSide->ActiveSelf());
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());
}

TEST_F(FarmManagerTest, NoDigButtonOnceTheDeepestLayerIsDug) {
    Preferences::SetInt("LAST_DUG_LAYER", 9);
    // Numbers 0 to 15 fill layers 1 to 8, which leaves 16 and 17 on layer 9 to be bought.
    for (int id = 0; id < 16; ++id)
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_" + std::to_string(id), 1);
    std::vector<MineLayer> mine = Build();
    Step();
    ASSERT_EQ(roster->LastUnlockedFarmer(), 15);
    mine[9].left->Unlock();  // 16, the first of layer 9
    mine[9].right->Unlock();
    EXPECT_EQ(roster->LastUnlockedFarmer(), 17);
    EXPECT_FALSE(digButton->GetGameObject()->ActiveSelf());
}

TEST_F(FarmManagerTest, SkinsCycleFromTheThirdWorkerOn) {
    FarmManager& r = MakeRoster(25, 3);
    std::vector<std::string> worn;
    for (int id = 0; id < 8; ++id) worn.push_back(r.GetRandomMaterial(id)->name);
    // Workers 0 and 1 both wear the first skin; from 2 on the index is (number - 2) % 3, so worker
    // 7 gets 5 % 3 = 2.
    EXPECT_EQ(worn, (std::vector<std::string>{"skin0", "skin0", "skin0", "skin1", "skin2", "skin0", "skin1",
                                              "skin2"}));
}

TEST_F(FarmManagerTest, CurveLookupsAddNumberAndLevel) {
    FarmManager& r = MakeRoster();
    r.xpToLevelUpEquation = Line(0.0, 10.0);
    r.costToBuyEquation = Line(0.0, 100.0);
    r.speedEquation = Line(0.0, 1.0);
    // Lines through zero expose the level that was looked up: 10 * (3 + 2) = 50 here and 100 * (1
    // + 2) = 300 for the price. Speed depends on the level alone.
    EXPECT_EQ(r.GetXPToLevelUp(3, 2), 50);
    EXPECT_EQ(BigAmount::Compare(r.CostToBuy(1, 2), BigAmount(300.0)), 0);  // worker 3 pays at n = 1
    EXPECT_FLOAT_EQ(r.GetSpeed(2), 2.0f);
}

TEST_F(FarmManagerTest, RefusesToStartWithoutSkins) {
    Build();
    // The kit supplies one skin, so the list is emptied before the roster starts and looks at it.
    roster->farmerMaterials.clear();
    try {
        Step();
        FAIL() << "expected the roster to refuse";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("farmerMaterials"), std::string::npos) << e.what();
    }
}
}  // namespace
