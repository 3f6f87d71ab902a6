// Hit counting, completion and the saved count of production nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/workers/CashRegister.h"
#include "game/workers/Farmable.h"

namespace {
class FarmableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Preferences::UseMemory();
    }

    template <class T = Farmable>
    T& MakeNode(float hitsToLoot) {
        T* node = engine.GetScene().CreateObject("node")->AddComponent<T>();
        node->hitsToLoot = hitsToLoot;
        node->OnProgressMade.Subscribe(
            [this, node] { events.push_back("made " + std::to_string(node->CurrentHits())); });
        node->OnProgressCompleted.Subscribe([this] { events.push_back("completed"); });
        return *node;
    }

    static int Stored(int id) {
        return Preferences::GetInt("CURRENT_FARMABLE_PROGRESS_" + std::to_string(id), -1);
    }

    Engine engine;
    std::vector<std::string> events;
};

TEST_F(FarmableTest, CompletesOnTheThirdHitAndStoresTheCountAfterEachHit) {
    Farmable& node = MakeNode(3.0f);
    node.Init(4);
    std::vector<int> stored;
    for (int hit = 0; hit < 3; ++hit) {
        node.Progress();
        stored.push_back(Stored(4));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"made 1", "made 2", "made 3", "completed"}));
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0}));
}

TEST_F(FarmableTest, HandlersRunBeforeTheCountIsStored) {
    Farmable& node = MakeNode(5.0f);
    node.Init(0);
    int storedDuringHit = -2;
    node.OnProgressMade.Subscribe([&] { storedDuringHit = Stored(0); });
    node.Progress();
    EXPECT_EQ(storedDuringHit, -1);
    EXPECT_EQ(Stored(0), 1);
}

TEST_F(FarmableTest, RestoredCountResumes) {
    Preferences::SetInt("CURRENT_FARMABLE_PROGRESS_2", 2);
    Farmable& node = MakeNode(3.0f);
    node.Init(2);
    EXPECT_EQ(node.CurrentHits(), 2);
    EXPECT_EQ(node.ID(), 2);
    node.Progress();
    EXPECT_EQ(events.back(), "completed");
    EXPECT_EQ(Stored(2), 0);
}

TEST_F(FarmableTest, FractionalAndSmallTargets) {
    struct Case {
        float hitsToLoot;
        int hits;
        int completions;
    };
    for (const Case c : {Case{2.5f, 9, 3}, Case{1.0f, 4, 4}, Case{0.0f, 3, 3}, Case{0.5f, 2, 2}}) {
        events.clear();
        Farmable& node = MakeNode(c.hitsToLoot);
        node.Init(0);
        for (int i = 0; i < c.hits; ++i) node.Progress();
        int completions = 0;
        for (const std::string& e : events) completions += e == "completed";
        EXPECT_EQ(completions, c.completions) << "hitsToLoot " << c.hitsToLoot;
    }
}

TEST_F(FarmableTest, UnnumberedNodeNeverTouchesOreNodeZerosCount) {
    Preferences::SetInt("CURRENT_FARMABLE_PROGRESS_0", 2);
    CashRegister& till = MakeNode<CashRegister>(3.0f);
    EXPECT_FALSE(till.IsNumbered());
    for (int i = 0; i < 4; ++i) till.Progress();
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(till.CurrentHits(), 1);  // it still counts, in memory
    EXPECT_EQ(events, (std::vector<std::string>{"made 1", "made 2", "made 3", "completed", "made 1"}));
}
}  // namespace
