// A dig layer's three states, which worker slots a dug layer offers, the band lookup of its ore
// nodes and the one-time placing of their models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/workers/MineTestKit.h"
#include "game/workers/Ore.h"
#include "game/world/DigLayer.h"

namespace {
// Layers are driven directly: nothing is stepped, so the roster keeps LastUnlockedFarmer 1 and
// no node starts.
class DigLayerTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        MakePlayer(0);
        MakeRoster();
        MakeDigButton();
        mine = BuildMine<Farmer, Ore>(6);
    }

    // Numbers a worker and restores it as bought or not, as the roster would.
    static void Number(Farmer& f, int id, bool unlocked) {
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_" + std::to_string(id), unlocked ? 1 : 0);
        f.Init(id);
    }

    Ore& NodeOf(int layer, bool right) {
        return *static_cast<Ore*>(right ? mine[static_cast<size_t>(layer)].rightNode
                                        : mine[static_cast<size_t>(layer)].leftNode);
    }

    std::unique_ptr<FarmableLootableRange> Band(int lastLayer, const Template* model) {
        auto band = std::make_unique<FarmableLootableRange>();
        band->layerRange = glm::ivec2(0, lastLayer);
        band->farmableTemplate = model;
        return band;
    }

    static int ModelCount(const Ore& node) { return node.GetTransform()->ChildCount(); }

    std::vector<MineLayer> mine;
};

TEST_F(DigLayerTest, CoverAndOpenWithoutSides) {
    DigLayer& layer = *mine[2].layer;
    layer.Cover();
    EXPECT_TRUE(layer.digSection->ActiveSelf());
    EXPECT_FALSE(layer.leftSide->ActiveSelf());
    EXPECT_FALSE(layer.rightSide->ActiveSelf());
    layer.DigNoSides();
    EXPECT_FALSE(layer.digSection->ActiveSelf());
    EXPECT_FALSE(layer.leftSide->ActiveSelf());
    EXPECT_FALSE(layer.rightSide->ActiveSelf());
    layer.UnlockSide(true);
    EXPECT_TRUE(layer.rightSide->ActiveSelf());
    EXPECT_FALSE(layer.leftSide->ActiveSelf());
}

TEST_F(DigLayerTest, SlotsOfADugLayer) {
    struct Case {
        int layer;
        int leftId;
        bool leftUnlocked;
        int rightId;
        bool rightUnlocked;
        bool leftShown;
        bool rightShown;
    };
    // LastUnlockedFarmer is 1, so worker 2 is next in line.
    const Case cases[] = {
        {1, 0, false, 1, false, true, false},  // layer 1's left is always offered, its right is not
        {2, 2, false, 3, false, true, false},  // next in line on the left
        {2, 4, false, 2, false, false, true},  // next in line on the right
        {3, 6, true, 7, true, true, true},     // bought
        {3, 8, false, 9, false, false, false},
    };
    for (const Case& c : cases) {
        MineLayer& m = mine[static_cast<size_t>(c.layer)];
        Number(*m.left, c.leftId, c.leftUnlocked);
        Number(*m.right, c.rightId, c.rightUnlocked);
        m.layer->Cover();
        m.layer->Dig(c.layer);
        EXPECT_FALSE(m.layer->digSection->ActiveSelf());
        EXPECT_EQ(m.layer->leftSide->ActiveSelf(), c.leftShown)
            << "layer " << c.layer << " left " << c.leftId;
        EXPECT_EQ(m.layer->rightSide->ActiveSelf(), c.rightShown)
            << "layer " << c.layer << " right " << c.rightId;
    }
}

TEST_F(DigLayerTest, BandIsTheFirstWhoseLastLayerReachesTheIndex) {
    auto a = Band(2, nullptr), b = Band(4, nullptr), c = Band(4, nullptr);
    digManager->worldDigLayerData = {a.get(), b.get(), c.get()};
    const std::pair<int, int> expected[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}};
    for (const auto& [layer, band] : expected) {
        mine[static_cast<size_t>(layer)].layer->Dig(layer);
        EXPECT_EQ(NodeOf(layer, false).layerSet, band) << "layer " << layer;
        EXPECT_EQ(NodeOf(layer, true).layerSet, band) << "layer " << layer;
        EXPECT_EQ(NodeOf(layer, true).layerOwner, layer);
    }
}

TEST_F(DigLayerTest, LayerBeyondEveryBandKeepsItsBandAndGetsNoModel) {
    auto model = Piece("Rock");
    auto a = Band(3, model.get());
    digManager->worldDigLayerData = {a.get()};
    Ore& node = NodeOf(5, false);
    node.layerSet = 7;
    mine[5].layer->Dig(5);
    EXPECT_EQ(node.layerOwner, 5);
    EXPECT_EQ(node.layerSet, 7);
    EXPECT_EQ(ModelCount(node), 0);
}

TEST_F(DigLayerTest, NoBandsLeaveTheNodesUntouched) {
    Ore& node = NodeOf(2, true);
    node.layerSet = 3;
    node.layerOwner = 4;
    mine[2].layer->Dig(2);
    EXPECT_EQ(node.layerSet, 3);
    EXPECT_EQ(node.layerOwner, 4);
}

TEST_F(DigLayerTest, ModelsArePlacedOnTheFirstDigOnlyAtTheNodes) {
    auto model = Piece("Rock");
    auto a = Band(10, model.get());
    digManager->worldDigLayerData = {a.get()};
    Ore& left = NodeOf(1, false);
    Ore& right = NodeOf(1, true);  // its side is hidden: it still gets its model
    mine[1].layer->Dig(1);
    mine[1].layer->Dig(1);
    ASSERT_EQ(ModelCount(left), 1);
    ASSERT_EQ(ModelCount(right), 1);
    const Transform* placed = left.GetTransform()->GetChild(0);
    EXPECT_EQ(placed->GetGameObject()->name, "Rock");
    EXPECT_EQ(placed->GetPosition(), left.GetTransform()->GetPosition());
}
}  // namespace
