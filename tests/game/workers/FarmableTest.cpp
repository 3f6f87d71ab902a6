// Hit counting, completion and the saved count of production nodes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/workers/CashRegister.h"
#include "game/workers/Farmable.h"

namespace {
// Hits bare nodes by calling Progress() directly, without stepping the engine, and compares three
// views of the result: the count in memory, the events raised and the count in the preferences.
// Init() ties a node to the key for its number and restores what is stored there; each later hit
// raises its events and then saves. MakeNode() subscribes before Init(), so the event list covers
// everything from restore onwards. Preferences start afresh in memory for each test.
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
        // The count is read while the handler runs, so the completing hit still reports 3; the
        // return to 0 comes after this event.
        node->OnProgressMade.Subscribe(
            [this, node] { events.push_back("made " + std::to_string(node->CurrentHits())); });
        node->OnProgressCompleted.Subscribe([this] { events.push_back("completed"); });
        return *node;
    }

    static int Stored(int id) {
        // The default of -1 tells a key that was never written from a stored 0.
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
    // The third value is 0, not 3: a completing hit resets the count before it is saved.
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0}));
}

TEST_F(FarmableTest, HandlersRunBeforeTheCountIsStored) {
    Farmable& node = MakeNode(5.0f);
    node.Init(0);
    // Stored() gives -1 for a missing key, so a remaining -2 would mean that the handler never
    // ran.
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

// A stored count below 0 or at or past the target (a damaged save) is held to 0..the last count
// short of it, with one warning; past the int range the next hit overflowed before.
TEST_F(FarmableTest, StoredCountOutOfRangeIsClampedWithOneWarning) {
    struct Case {
        float hitsToLoot;
        int stored;
        int used;
        int highest;  // the last count short of the target
    };
    // The highest usable count is one that does not yet complete: 4 for a target of 5, 2 for 2.5
    // because 3 already passes it, and 0 for 1. The last two cases are in range and must stay
    // silent.
    for (const Case c : {Case{5.0f, -1, 0, 4}, Case{5.0f, INT_MIN, 0, 4}, Case{5.0f, 5, 4, 4},
                         Case{5.0f, 40, 4, 4}, Case{5.0f, INT_MAX, 4, 4}, Case{2.5f, 3, 2, 2},
                         Case{1.0f, 1, 0, 0}, Case{5.0f, 4, 4, 4}, Case{5.0f, 0, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << "target " << c.hitsToLoot << ", stored " << c.stored);
        events.clear();
        Preferences::SetInt("CURRENT_FARMABLE_PROGRESS_3", c.stored);
        // A capture for each case keeps the line count below to this node's own warnings.
        Log::Capture logged;
        Farmable& node = MakeNode(c.hitsToLoot);
        node.Init(3);
        EXPECT_EQ(node.CurrentHits(), c.used);
        const bool clamped = c.stored != c.used;
        EXPECT_EQ(logged.Lines().size(), clamped ? 1u : 0u);
        // EXPECT_EQ carries on after a failure, so the empty check guards the access to the first
        // line.
        if (clamped && !logged.Lines().empty()) {
            EXPECT_EQ(logged.Lines()[0].level, Log::Level::Warning);
            EXPECT_EQ(logged.Lines()[0].text,
                      "CURRENT_FARMABLE_PROGRESS_3 holds " + std::to_string(c.stored) + ", outside 0.." +
                          std::to_string(c.highest) + "; using " + std::to_string(c.used));
        }
        // The store keeps what it held until the next hit writes.
        EXPECT_EQ(Stored(3), c.stored);
        node.Progress();
        // From 2 with a target of 2.5 the next count is 3, which completes and leaves 0; from 0
        // with a target of 5 it is 1.
        const int expected = c.used + 1 >= c.hitsToLoot ? 0 : c.used + 1;
        EXPECT_EQ(node.CurrentHits(), expected);
        EXPECT_EQ(Stored(3), expected);
    }
}

TEST_F(FarmableTest, FractionalAndSmallTargets) {
    struct Case {
        float hitsToLoot;
        int hits;
        int completions;
    };
    // A target of 2.5 completes on every third hit, so nine hits give 3. Targets of 0, 0.5 and 1
    // complete exactly once on each hit.
    for (const Case c : {Case{2.5f, 9, 3}, Case{1.0f, 4, 4}, Case{0.0f, 3, 3}, Case{0.5f, 2, 2}}) {
        events.clear();
        Farmable& node = MakeNode(c.hitsToLoot);
        // All cases share number 0. Each ends on a completing hit, which saves 0, so the next node
        // starts from nothing.
        node.Init(0);
        for (int i = 0; i < c.hits; ++i) node.Progress();
        int completions = 0;
        for (const std::string& e : events) completions += e == "completed";
        EXPECT_EQ(completions, c.completions) << "hitsToLoot " << c.hitsToLoot;
    }
}

TEST_F(FarmableTest, UnnumberedNodeNeverTouchesOreNodeZerosCount) {
    Preferences::SetInt("CURRENT_FARMABLE_PROGRESS_0", 2);
    // Init() is never called on this node, so it has no number. If it fell back to 0, it would
    // overwrite the 2 stored above.
    CashRegister& till = MakeNode<CashRegister>(3.0f);
    EXPECT_FALSE(till.IsNumbered());
    // The third hit completes and resets, and the fourth starts again at 1.
    for (int i = 0; i < 4; ++i) till.Progress();
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(till.CurrentHits(), 1);  // it still counts, in memory
    EXPECT_EQ(events, (std::vector<std::string>{"made 1", "made 2", "made 3", "completed", "made 1"}));
}
}  // namespace
