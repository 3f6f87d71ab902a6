// A passer-by's visit: the walk to the cashier and the reach that counts as arrived, standing
// while somebody else buys, the purchase time, the bag and its colours, and the walk to the exit
// during which it still counts as active.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/customers/CrowdRig.h"

namespace {

// Places walkers by hand and never starts the spawner in most tests, so the only customers on the
// street are those a test put there.
class CustomerLogicTest : public CrowdRig {
protected:
    [[nodiscard]] int Active() const { return crowd->CurrentActiveCustomers(); }
    // Frames the purchase of a passer-by placed at the cashier now takes, from its first frame.
    int PurchaseFrames() {
        // Counts from the frame in which the purchase is under way to the frame in which the bag
        // appears. It gives -1 if that never happens, so callers check for a positive number.
        const CustomerLogic* c = Place(CASHIER);
        Step();
        EXPECT_TRUE(crowd->IsServing());
        return StepUntil([&] { return BagOf(c).ActiveSelf(); });
    }
};

// Which of the two references the walker model gets, and the field name that the error has to
// mention for the other.
struct MissingCase {
    bool agent;
    bool animator;
    const char* field;
};

class CustomerLogicMissing : public CustomerLogicTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(CustomerLogicMissing, AModelWithoutItsAgentOrAnimatorFailsNamingIt) {
    walkerHasAgent = GetParam().agent;
    walkerHasAnimator = GetParam().animator;
    // Only creates the walker. It starts in the next frame, so the error comes out of the step
    // inside the try block.
    Place(START);
    try {
        Step();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Walker"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, CustomerLogicMissing,
                         ::testing::Values(MissingCase{false, true, "_agent"},
                                           MissingCase{true, false, "_anim"}));

TEST_F(CustomerLogicTest, WalksToTheCashierAndBuysOnTheFrameItComesWithinReach) {
    const CustomerLogic* c = Place(glm::vec3(-3.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(AgentOf(c).GetDestination(), CASHIER);
    EXPECT_TRUE(Trigger(c, "Walk"));
    EXPECT_FALSE(Trigger(c, "Idle"));
    EXPECT_FALSE(crowd->IsServing());

    glm::vec3 before = PositionOf(c);
    const int frames = StepUntil([&] {
        // `before` is updated only while nobody is being served, so it ends as the position one
        // frame ahead of the purchase. A frame covers at most 3.5 / 60 = 0.058, so the pair shows
        // the reach of 0.3 being crossed and not jumped over.
        if (crowd->IsServing()) return true;
        before = PositionOf(c);
        return false;
    });
    ASSERT_GT(frames, 0);
    EXPECT_GT(glm::distance(before, CASHIER), 0.3f);
    EXPECT_LE(glm::distance(PositionOf(c), CASHIER), 0.3f);
    // Each change of behaviour sets one trigger and clears the other two, so exactly one of the
    // three reads as set.
    EXPECT_TRUE(Trigger(c, "Buy"));
    EXPECT_FALSE(Trigger(c, "Walk"));
    EXPECT_FALSE(Trigger(c, "Idle"));
    EXPECT_FALSE(BagOf(c).ActiveSelf());
}

TEST_F(CustomerLogicTest, FollowsTheCashierPointWhileWalking) {
    const CustomerLogic* c = Place(glm::vec3(-3.0f, 0.0f, 0.0f));
    Step(10);
    // After ten frames the walker has come at most 0.6 along the old line. Being served within 0.3
    // of the new point is possible only if the destination is taken from BuyPosition again during
    // the walk.
    const glm::vec3 moved{-3.0f, 0.0f, 2.0f};
    crowd->BuyPosition->SetPosition(moved);
    ASSERT_GT(StepUntil([&] { return crowd->IsServing(); }), 0);
    EXPECT_LE(glm::distance(PositionOf(c), moved), 0.3f);
}

struct ReachCase {
    glm::vec3 offset;
    bool buys;
};

class CustomerLogicReach : public CustomerLogicTest, public ::testing::WithParamInterface<ReachCase> {};

// The distance is taken in full, height included.
TEST_P(CustomerLogicReach, BuysOnlyWithinPointThreeOfTheCashier) {
    // The walker cannot move, so the distance tested is exactly the offset it was placed at.
    walkerSpeed = 0.0f;
    const CustomerLogic* c = Place(CASHIER + GetParam().offset);
    Step(5);
    EXPECT_EQ(crowd->IsServing(), GetParam().buys);
    EXPECT_EQ(Trigger(c, "Buy"), GetParam().buys);
    EXPECT_EQ(Trigger(c, "Walk"), !GetParam().buys);
}

// The first two rows bracket the limit. An offset of 0.2 on two axes is 0.283 away and buys, while
// 0.25 on two axes is 0.354 away and does not, although each axis alone is below 0.3. The last row
// is out of reach by height alone.
INSTANTIATE_TEST_SUITE_P(Offsets, CustomerLogicReach,
                         ::testing::Values(ReachCase{{0.29f, 0.0f, 0.0f}, true},
                                           ReachCase{{0.31f, 0.0f, 0.0f}, false},
                                           ReachCase{{0.2f, 0.2f, 0.0f}, true},
                                           ReachCase{{0.25f, 0.0f, 0.25f}, false},
                                           ReachCase{{0.0f, 0.31f, 0.0f}, false}));

TEST_F(CustomerLogicTest, APurchaseTakesTheWaitTimeThenTheBagShowsAndTheWalkResumes) {
    walkerSpeed = 0.0f;
    const CustomerLogic* c = Place(CASHIER);
    Step();
    ASSERT_TRUE(crowd->IsServing());
    // The purchase lasts 2 s, or 120 frames. After 114 it must still be running, and the 7 that
    // follow take it past the end, so rounding by a frame does not matter.
    Step(2 * FRAMES_PER_SECOND - 6);
    EXPECT_TRUE(crowd->IsServing());
    EXPECT_FALSE(BagOf(c).ActiveSelf());
    EXPECT_FALSE(Trigger(c, "Walk"));
    Step(7);
    EXPECT_FALSE(crowd->IsServing());
    EXPECT_TRUE(BagOf(c).ActiveSelf());
    EXPECT_TRUE(Trigger(c, "Walk"));
    // The walker has no speed and stays where it is, so the destination is what shows that it is
    // now on its way to the exit.
    EXPECT_EQ(AgentOf(c).GetDestination(), EXIT);
}

TEST_F(CustomerLogicTest, EachPurchaseTimeVariesWithinTheManagersOffset) {
    walkerSpeed = 0.0f;  // each buyer stays at the cashier, so the next one is placed there too
    // With the rig's 2 s this makes purchases of 1 to 3 s, the limits tested below with a frame to
    // spare.
    crowd->randomWaitTimeOffset = 1.0f;
    // Set to zero so that the spread seen here can only come from the purchase offset and not from
    // the one for spawning.
    crowd->spawnRandomOffset = 0.0f;
    std::vector<float> seconds;
    for (int i = 0; i < 10; ++i) {
        const int frames = PurchaseFrames();
        ASSERT_GT(frames, 0);
        seconds.push_back(static_cast<float>(frames) * DT);
    }
    for (float s : seconds) {
        EXPECT_GE(s, 1.0f - DT);
        EXPECT_LE(s, 3.0f + DT);
    }
    // A fixed time of 2 s would pass the limits above, so values on both sides of it are required
    // as well.
    EXPECT_LT(*std::min_element(seconds.begin(), seconds.end()), 1.8f);
    EXPECT_GT(*std::max_element(seconds.begin(), seconds.end()), 2.2f);
}

TEST_F(CustomerLogicTest, WhileOneBuysTheOthersStandIdleAndTheyAllWalkOnInTheSameFrame) {
    const CustomerLogic* buyer = Place(CASHIER);
    std::vector<const CustomerLogic*> waiters;
    for (glm::vec3 at :
         {glm::vec3(-2.0f, 0.0f, 0.0f), glm::vec3(-3.0f, 0.0f, 0.5f), glm::vec3(2.0f, 0.0f, -1.0f)})
        waiters.push_back(Place(at));
    Step();
    ASSERT_TRUE(crowd->IsServing());
    std::vector<glm::vec3> stands;
    for (const CustomerLogic* w : waiters) {
        stands.push_back(PositionOf(w));
        // A waiting walker is held by aiming its agent at the spot where it stands; this already
        // holds after the first frame.
        EXPECT_EQ(AgentOf(w).GetDestination(), PositionOf(w));
    }

    // Half of the 2 s purchase, so the others have had time to drift if anything still moved them.
    Step(FRAMES_PER_SECOND);
    ASSERT_TRUE(crowd->IsServing());
    for (size_t i = 0; i < waiters.size(); ++i) {
        EXPECT_LT(glm::distance(PositionOf(waiters[i]), stands[i]), 1e-4f) << "waiter " << i;
        EXPECT_TRUE(Trigger(waiters[i], "Idle")) << "waiter " << i;
        EXPECT_FALSE(Trigger(waiters[i], "Walk")) << "waiter " << i;
    }

    // Stops at the first frame in which any one of them walks. The loop below then asks the same
    // of all of them without another step, which proves that they set off together.
    const int frames = StepUntil([&] {
        return std::any_of(waiters.begin(), waiters.end(),
                           [](const CustomerLogic* w) { return Trigger(w, "Walk"); });
    });
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(crowd->IsServing());
    EXPECT_TRUE(BagOf(buyer).ActiveSelf());
    for (size_t i = 0; i < waiters.size(); ++i) {
        EXPECT_TRUE(Trigger(waiters[i], "Walk")) << "waiter " << i;
        EXPECT_FALSE(Trigger(waiters[i], "Idle")) << "waiter " << i;
        EXPECT_EQ(AgentOf(waiters[i]).GetDestination(), CASHIER) << "waiter " << i;
    }
    Step(10);
    // Ten frames cover at most 0.58, so 0.05 asks only for real progress and leaves room for the
    // agent to gather speed.
    for (size_t i = 0; i < waiters.size(); ++i)
        EXPECT_LT(glm::distance(PositionOf(waiters[i]), CASHIER), glm::distance(stands[i], CASHIER) - 0.05f)
            << "waiter " << i;
}

TEST_F(CustomerLogicTest, TwoWithinReachBothBuyAndTheFirstToFinishClearsTheFlagForBoth) {
    crowd->waitTime = 1.0f;
    const CustomerLogic* first = Place(glm::vec3(0.1f, 0.0f, 0.0f));
    Step();
    ASSERT_TRUE(crowd->IsServing());
    // Changed after the first purchase has begun. The first keeps the time it started with and the
    // second takes the longer one, so their ends are far apart.
    crowd->waitTime = 3.0f;
    const CustomerLogic* second = Place(glm::vec3(-0.1f, 0.0f, 0.0f));
    Step();
    // Being within reach comes before waiting: the second buys although somebody is already being
    // served.
    EXPECT_TRUE(Trigger(second, "Buy"));
    EXPECT_FALSE(Trigger(second, "Idle"));

    ASSERT_GT(StepUntil([&] { return !crowd->IsServing(); }), 0);
    EXPECT_TRUE(BagOf(first).ActiveSelf());
    EXPECT_FALSE(BagOf(second).ActiveSelf()) << "the second is still buying";
    const int rest = StepUntil([&] { return BagOf(second).ActiveSelf(); });
    // The flag is shared and not counted, so it fell with the first purchase. The second runs on
    // its own timer and still has close to 2 s to go at that point.
    EXPECT_GT(static_cast<float>(rest) * DT, 1.5f);
    EXPECT_FALSE(crowd->IsServing());
}

class CustomerBagColours : public CustomerLogicTest, public ::testing::WithParamInterface<uint32_t> {};

// After the purchase time's own draw: the shared colour first, then the first part's.
TEST_P(CustomerBagColours, TheFirstPartHasAColourOfItsOwnAndTheOthersShareOne) {
    crowd->waitTime = 0.5f;
    crowd->randomWaitTimeOffset = 0.25f;
    const int count = static_cast<int>(colors.size());
    // The expected colours come from playing the walker's draws ahead of it in the same order,
    // after which the seed is set again so that the walker gets the same numbers. A further draw,
    // or a change in their order, would break the match.
    Random::Seed(GetParam());
    (void)Random::Range(-0.25f, 0.25f);
    const int shared = Random::Range(0, count);
    const int own = Random::Range(0, count);
    Random::Seed(GetParam());

    const CustomerLogic* c = Place(CASHIER);
    ASSERT_GT(StepUntil([&] { return BagOf(c).ActiveSelf(); }), 0);
    const std::vector<Renderer*> parts = BagParts(c);
    ASSERT_EQ(parts.size(), 3u);
    // Part 0 is Front. Strap lies under Front in the hierarchy but is a part of its own and takes
    // the shared colour, as Side does.
    EXPECT_EQ(parts[0]->GetSharedMaterial(), colors[static_cast<size_t>(own)]);
    EXPECT_EQ(parts[1]->GetSharedMaterial(), colors[static_cast<size_t>(shared)]);
    EXPECT_EQ(parts[2]->GetSharedMaterial(), colors[static_cast<size_t>(shared)]);
    EXPECT_EQ(RendererNamed(c, "Tag").GetSharedMaterial(), nullptr) << "not under the bag's first child";
}

// A seed for which both draws give the same colour cannot tell the two apart, so several are
// tried.
INSTANTIATE_TEST_SUITE_P(Seeds, CustomerBagColours, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// Where the exit lies relative to the cashier, and whether a walker standing at the cashier is
// then close enough to vanish.
struct ExitCase {
    glm::vec3 offset;
    bool leaves;
};

class CustomerLogicExit : public CustomerLogicTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CustomerLogicExit, VanishesOnlyWithinPointOneOfTheExit) {
    walkerSpeed = 0.0f;
    crowd->waitTime = 0.5f;
    // The exit is moved to the walker instead of the other way round. With no speed, the distance
    // left after the purchase is exactly the offset.
    crowd->DespawnPosition->SetPosition(CASHIER + GetParam().offset);
    // A walker placed by hand is not in the count, so one is entered for it; its departure can
    // then be seen as 1 falling to 0.
    crowd->SetCurrentActiveCustomers(1);
    const Ref<CustomerLogic> c = Place(CASHIER);
    // Twice the purchase time, so the walker has turned to the exit well before the check.
    Step(FRAMES_PER_SECOND);
    EXPECT_EQ(!c, GetParam().leaves);
    EXPECT_EQ(Active(), GetParam().leaves ? 0 : 1);
}

// The limit is bracketed by 0.09 and 0.11, and the last row shows that height counts here as well.
INSTANTIATE_TEST_SUITE_P(Offsets, CustomerLogicExit,
                         ::testing::Values(ExitCase{{0.09f, 0.0f, 0.0f}, true},
                                           ExitCase{{0.11f, 0.0f, 0.0f}, false},
                                           ExitCase{{0.0f, 0.0f, 0.09f}, true},
                                           ExitCase{{0.0f, 0.11f, 0.0f}, false}));

TEST_F(CustomerLogicTest, ASpawnedPasserByCountsAsActiveUntilItReachesTheExit) {
    // Longer than the 60 s StepUntil() allows, so no second walker can disturb the count.
    crowd->spawnInterval = 100.0f;
    crowd->InitializeCustomers();
    const Ref<CustomerLogic> c = Walkers().at(0);
    bool bought = false;
    int framesLeaving = 0;
    const int frames = StepUntil([&] {
        if (!c) return true;
        // Checked in every frame of the visit, so the way out is covered: the count drops with the
        // walker's removal and not with the end of its purchase.
        EXPECT_EQ(Active(), 1);
        if (crowd->IsServing()) bought = true;
        // Counts only frames after the purchase. The 6 units to the exit take about 1.7 s at 3.5
        // per second, less the small reach at the end.
        if (bought && !crowd->IsServing()) ++framesLeaving;
        return false;
    });
    ASSERT_GT(frames, 0) << "never left";
    EXPECT_TRUE(bought);
    // Six units at 3.5 per second, from the cashier to the exit.
    EXPECT_GT(static_cast<float>(framesLeaving) * DT, 1.5f);
    EXPECT_EQ(Active(), 0);
    // Unlike the full street, which refills at once, this one never reached its maximum of 3, so
    // the spawner is still waiting out its interval.
    Step(FRAMES_PER_SECOND);
    EXPECT_TRUE(Walkers().empty()) << "below the maximum the next one waits for the interval";
}

}  // namespace
