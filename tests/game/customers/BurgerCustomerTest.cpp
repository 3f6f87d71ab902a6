// A diner customer's visit: what Init finds and hides, the walk to the line place and to the
// seat, sitting and eating with the fill bar, the served event before the seat's release, the
// walk out and vanishing, and which object each arrival is measured from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/customers/DinerRig.h"

namespace {

using State = BurgerCustomerState;

// Written out here because startAt is needed before the diner is running; the first-frame test
// checks that the real seat 0 stands at this point.
constexpr glm::vec3 SEAT_0{-0.5f, 0.0f, 8.0f};

// Leaves the height out, because a seated customer is lifted by SEAT_Y_OFFSET and that lift would
// otherwise count as distance from the seat.
[[nodiscard]] float FloorDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}
[[nodiscard]] bool Near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-4f; }

class BurgerCustomerTest : public DinerRig {
protected:
    // Steps until c has sat down (the frame of its Eat()); the frames it took.
    int UntilSeated(const BurgerCustomer* c) {
        // The lambda keeps the bare pointer, so c has to stay alive for as long as this steps;
        // that holds for a customer who has yet to eat.
        return StepUntil([c] { return c->state() == State::Eating; });
    }
    [[nodiscard]] static float Fill(const BurgerCustomer* c) { return c->EatingImage()->fillAmount; }
};

TEST_F(BurgerCustomerTest, InitTakesTheSecondActiveImageAsTheFillColoursTheBodyAndHidesTheImages) {
    Start();
    const BurgerCustomer* c = Guest(0);
    ASSERT_NE(c, nullptr);
    // The badge is hidden in the model, so the back image and the fill are the active two.
    EXPECT_EQ(c->EatingImage(), Part(c, "Fill").GetComponent<Image>());
    // All three images are off, the back image and the fill included, although those two were
    // active in the model; Init looks for the fill before it hides them.
    EXPECT_EQ(ImagesShown(c), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(c->WorldCanvas(), Part(c, "Bar").GetComponent<Canvas>());
    EXPECT_EQ(c->WorldCanvas()->worldCamera.Get(), camera);

    const std::shared_ptr<Material>& body = Part(c, "Body").GetComponent<Renderer>()->GetSharedMaterial();
    EXPECT_NE(std::find(colors.begin(), colors.end(), body), colors.end());
    // The hat has a renderer too, and its material stays null: the colour goes to the body alone.
    EXPECT_EQ(Part(c, "Hat").GetComponent<Renderer>()->GetSharedMaterial(), nullptr);
    EXPECT_EQ(c->myPositionInQueue(), 0);
}

// The parameter says whether the guest is created right on its seat, which puts it within arrival
// distance before it has taken a step.
class BurgerCustomerFirstFrame : public BurgerCustomerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BurgerCustomerFirstFrame, IsSeatedInItsSpawnStepAndChecksTheSeatAtTheEndOfThatFrame) {
    const bool madeAtTheSeat = GetParam();
    // Has to come before Start(), since the first guest already exists when that returns.
    if (madeAtTheSeat) startAt = SEAT_0;
    Start();
    const BurgerCustomer* c = Guest(0);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(Near(Seat(0)->GetPosition(), SEAT_0));
    EXPECT_EQ(c->mySeat().SeatId, 0);
    if (madeAtTheSeat) {
        // With no distance to cover, the arrival check passes in the spawn frame itself and the
        // guest is eating by its end. From the usual starting point the same frame ends with the
        // guest walking and its agent aimed at the seat.
        EXPECT_EQ(c->state(), State::Eating);
        EXPECT_FALSE(Walking(c));
        EXPECT_TRUE(Buying(c));
    } else {
        EXPECT_EQ(c->state(), State::MovingToSeat);
        EXPECT_TRUE(Walking(c));
        EXPECT_FALSE(Buying(c));
        EXPECT_EQ(AgentOf(c).GetDestination(), Seat(0)->GetPosition());
        EXPECT_FALSE(AgentOf(c).IsStopped());
    }
}

INSTANTIATE_TEST_SUITE_P(MadeAtTheSeat, BurgerCustomerFirstFrame, ::testing::Bool());

TEST_F(BurgerCustomerTest, WalksToItsSeatAndSitsOnItFacingAlongTheSeat) {
    Start();
    BurgerCustomer* c = Guest(0);
    float before = FloorDistance(PositionOf(c), SEAT_0);
    ASSERT_GT(StepUntil([&] {
                  // The state is tested before the distance is stored, so `before` keeps the value
                  // of the last frame in which the guest was still walking. Together with the
                  // distance after sitting down it brackets the arrival: outside the reach one
                  // frame, inside it the next.
                  if (c->state() == State::Eating) return true;
                  before = FloorDistance(PositionOf(c), SEAT_0);
                  return false;
              }),
              0);
    EXPECT_GT(before, BurgerCustomer::ARRIVAL_DISTANCE);
    EXPECT_LE(FloorDistance(PositionOf(c), SEAT_0), BurgerCustomer::ARRIVAL_DISTANCE);

    EXPECT_FALSE(Walking(c));
    EXPECT_TRUE(Buying(c));
    EXPECT_EQ(ImagesShown(c), (std::vector<bool>{true, true, true}));  // the hidden badge too
    EXPECT_EQ(Fill(c), 0.0f);
    EXPECT_EQ(c->EatTimer(), 0.0f);
    EXPECT_EQ(c->TimeToKeepEating(), waitTime);
    const NavAgent& agent = AgentOf(c);
    EXPECT_TRUE(agent.IsStopped());
    // With position and rotation updates both off, the agent no longer drives the transform, which
    // leaves the seated height and facing as they were set.
    EXPECT_FALSE(agent.GetUpdatePosition());
    EXPECT_FALSE(agent.updateRotation);
    EXPECT_FLOAT_EQ(PositionOf(c).y, SEAT_Y_OFFSET);
    EXPECT_TRUE(Near(c->GetTransform()->Forward(), Seat(0)->Right()));
    EXPECT_TRUE(Near(c->GetTransform()->Up(), glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::quat bar = c->WorldCanvas()->GetTransform()->GetRotation();
    // The bar keeps the world's axes although its owner has turned to the seat. Checking two axes
    // pins down the whole rotation, and avoids comparing quaternions, where q and -q mean the same
    // turn.
    EXPECT_TRUE(Near(bar * glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Near(bar * glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f)));

    // Seated, it stays put while it eats.
    const glm::vec3 seated = PositionOf(c);
    Step(30);
    EXPECT_EQ(c->state(), State::Eating);
    EXPECT_EQ(PositionOf(c), seated);
}

TEST_F(BurgerCustomerTest, TheFillAddsTheFrameTimeBeforeDividingSoItsLastValuePassesOne) {
    waitTime = 0.11f;  // 6 frames are 0.1 s, 7 are 0.1167 s
    Start();
    BurgerCustomer* c = Guest(0);
    ASSERT_GT(UntilSeated(c), 0);
    std::vector<float> fills;
    // The limit of 20 ends the loop even if the guest never gets up; the size check after it then
    // fails.
    while (fills.size() < 20) {
        Step();
        // Checked before recording, so the step in which the guest leaves adds no eighth value.
        if (c->state() != State::Eating) break;
        fills.push_back(Fill(c));
    }
    ASSERT_EQ(fills.size(), 7u);
    for (size_t k = 0; k < fills.size(); ++k)
        EXPECT_NEAR(fills[k], static_cast<float>(k + 1) * DT / 0.11f, 1e-4f) << k;
    EXPECT_GT(fills.back(), 1.0f);
    EXPECT_EQ(c->state(), State::MovingToDeath);
    // Leaving does not reset the fill, it keeps the last value from the meal.
    EXPECT_EQ(Fill(c), fills.back());
}

// The parameter is an eating time that is zero or negative, so the meal is over before it begins.
class BurgerCustomerNoMeal : public BurgerCustomerTest, public ::testing::WithParamInterface<float> {};

TEST_P(BurgerCustomerNoMeal, LeavesInTheFirstStepAfterSittingWithTheFillAtZero) {
    waitTime = GetParam();
    Start();
    BurgerCustomer* c = Guest(0);
    ASSERT_GT(UntilSeated(c), 0);
    Step();
    EXPECT_EQ(c->state(), State::MovingToDeath);
    // The timer starts at 0, which is not below 0 or -1, so no frame time is added and the fill is
    // never divided by the eating time.
    EXPECT_EQ(Fill(c), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EatingTimes, BurgerCustomerNoMeal, ::testing::Values(0.0f, -1.0f));

TEST_F(BurgerCustomerTest, RaisesTheServedEventBeforeReleasingItsSeatAndLeaving) {
    totalMaxCustomers = 30;  // three may come for two seats: one waits
    spawnInterval = 0.5f;
    waitTime = 1.0f;
    Start();
    ASSERT_GT(StepUntil([&] { return Guests().size() == 3u; }), 0);
    // A copy taken while all three are present, so the indices keep meaning the same guests after
    // the diner's own list changes. The first two have the seats and guests[2] is the one in line.
    const std::vector<BurgerCustomer*> guests = Guests();
    ASSERT_EQ(Waiting(), std::vector<BurgerCustomer*>{guests[2]});

    // What the diner looks like at the moment of the event, copied by value, because all four
    // fields change again before the same step is over.
    struct Seen {
        State first;
        std::vector<bool> occupied;
        int active;
        State waiting;
    };
    std::vector<Seen> served;
    // The handlers refer to locals of this test, so the event must not be raised once the test
    // body has ended.
    keepers[0]->OnCustomerServed.Subscribe([&] {
        served.push_back(
            {guests[0]->state(), Occupied(), diner->CurrentActiveCustomers(), guests[2]->state()});
    });
    int otherShops = 0;
    keepers[1]->OnCustomerServed.Subscribe([&] { ++otherShops; });
    keepers[2]->OnCustomerServed.Subscribe([&] { ++otherShops; });

    // The stepping stops at the end of the frame in which the event came. The snapshot therefore
    // shows the state during that frame and the checks further down show the state after it, with
    // no step in between.
    ASSERT_GT(StepUntil([&] { return !served.empty(); }), 0);
    ASSERT_EQ(served.size(), 1u);
    // Still eating, still seated, still counted, nobody from the line on its seat yet.
    EXPECT_EQ(served[0].first, State::Eating);
    EXPECT_EQ(served[0].occupied, (std::vector<bool>{true, true}));
    EXPECT_EQ(served[0].active, 3);
    EXPECT_EQ(served[0].waiting, State::InQueue);

    EXPECT_EQ(guests[0]->state(), State::MovingToDeath);
    EXPECT_EQ(guests[2]->state(), State::MovingToSeat);
    // Seat 0, just released, goes to the guest from the line within the same frame, and the active
    // count falls from 3 to 2 because the leaving guest is no longer in it.
    EXPECT_EQ(guests[2]->mySeat().SeatId, 0);
    EXPECT_EQ(diner->CurrentActiveCustomers(), 2);
    EXPECT_TRUE(Waiting().empty());
    // Only the first keeper's event fires; a guest raising the event of another shop would be
    // counted here.
    EXPECT_EQ(otherShops, 0);
}

TEST_F(BurgerCustomerTest, GetsUpAndWalksToTheExitWhereItVanishes) {
    waitTime = 0.5f;
    Start();
    BurgerCustomer* c = Guest(0);
    ASSERT_GT(StepUntil([c] { return c->state() == State::MovingToDeath; }), 0);

    EXPECT_TRUE(Walking(c));
    EXPECT_FALSE(Buying(c));
    EXPECT_EQ(ImagesShown(c), (std::vector<bool>{false, false, false}));
    const NavAgent& agent = AgentOf(c);
    EXPECT_FALSE(agent.IsStopped());
    EXPECT_TRUE(agent.GetUpdatePosition());
    EXPECT_TRUE(agent.updateRotation);
    EXPECT_EQ(agent.GetDestination(), EXIT);
    EXPECT_EQ(c->TargetPosition(), EXIT);
    // The lift of the seat is taken back before the walk, so the guest crosses the floor at height
    // 0.
    EXPECT_FLOAT_EQ(PositionOf(c).y, 0.0f);
    EXPECT_EQ(Occupied(), (std::vector<bool>{false, false}));
    EXPECT_EQ(diner->CurrentActiveCustomers(), 0);  // no longer counted on the way out

    // Never seen alive within reach of the exit: the frame it gets there, it is gone.
    const Ref<GameObject> object = c->GetGameObject();
    float last = glm::distance(PositionOf(c), EXIT);
    const int frames = StepUntil([&] {
        if (!object) return true;
        last = glm::distance(object->GetTransform()->GetPosition(), EXIT);
        EXPECT_GT(last, BurgerCustomer::ARRIVAL_DISTANCE);
        return false;
    });
    ASSERT_GT(frames, 1);
    // The guest covers at most guestSpeed * DT in a frame, so the last distance seen can exceed
    // the reach by no more than that. One that vanished earlier on its way would leave a larger
    // value here.
    EXPECT_LT(last, BurgerCustomer::ARRIVAL_DISTANCE + guestSpeed * DT);
    EXPECT_TRUE(Guests().empty());
}

// The parameter says whether the guest is put right on its new target before the next step runs.
class BurgerCustomerInLine : public BurgerCustomerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BurgerCustomerInLine, StandsAtItsPlaceAndWhenAimedAtANewOneWalksToItUnlessAlreadyNearTheSpreadTarget) {
    totalMaxCustomers = 30;
    spawnInterval = 0.2f;
    Start();
    ASSERT_GT(StepUntil([&] { return Guests().size() == 3u; }), 0);
    // The two seats go to guests 0 and 1, so the third is the first in line, at place 0.
    BurgerCustomer* c = Guest(2);
    ASSERT_EQ(c->state(), State::InQueue);

    // Walking, it is aimed at the exact place; once there it stands.
    EXPECT_TRUE(Walking(c));
    EXPECT_EQ(c->TargetPosition(), LinePlace(0));
    ASSERT_GT(StepUntil([c] { return !Walking(c); }), 0);
    EXPECT_LT(glm::distance(PositionOf(c), LinePlace(0)), BurgerCustomer::ARRIVAL_DISTANCE);
    EXPECT_FALSE(Buying(c));
    // Standing is expressed as an agent whose destination is its own position.
    EXPECT_EQ(AgentOf(c).GetDestination(), PositionOf(c));

    // Called by hand between two steps, which shows what the call does on its own: place, target
    // and agent destination change at once, while the animation waits for the step.
    c->UpdateQueuePosition(1);
    const glm::vec3 spread = c->TargetPosition();
    EXPECT_EQ(c->myPositionInQueue(), 1);
    EXPECT_EQ(spread.x, LinePlace(1).x);
    EXPECT_EQ(spread.y, LinePlace(1).y);
    // Only z is spread, by up to LINE_SPREAD either way; x and y are exactly those of the place.
    EXPECT_LE(std::abs(spread.z - LinePlace(1).z), BurgerCustomer::LINE_SPREAD);
    EXPECT_EQ(AgentOf(c).GetDestination(), spread);
    EXPECT_FALSE(Walking(c));  // left to the next step

    const bool alreadyThere = GetParam();
    // The warp removes the distance to the spread target, so the next step takes the guest as
    // arrived and leaves the target alone. Without it the guest is still too far away, and the
    // step starts the walk and replaces the spread target by the exact place.
    if (alreadyThere) AgentOf(c).Warp(spread);
    Step();
    if (alreadyThere) {
        EXPECT_FALSE(Walking(c));
        EXPECT_EQ(c->TargetPosition(), spread);
        EXPECT_EQ(AgentOf(c).GetDestination(), PositionOf(c));
    } else {
        EXPECT_TRUE(Walking(c));
        EXPECT_EQ(c->TargetPosition(), LinePlace(1));
        EXPECT_EQ(AgentOf(c).GetDestination(), LinePlace(1));
    }
}

INSTANTIATE_TEST_SUITE_P(AlreadyThere, BurgerCustomerInLine, ::testing::Bool());

// Puts the agent on a child, so the two positions can be told apart: the customer's own object
// decides the arrival at the seat, and the agent's object decides the arrival at the exit.
TEST_F(BurgerCustomerTest, WithItsAgentOnAChildTheSeatCountsFromTheCustomerAndTheExitFromTheAgent) {
    agentOnChild = true;
    startAt = SEAT_0;  // the customer's own object never moves: it is at the seat from the start
    waitTime = 0.2f;
    Start();
    BurgerCustomer* c = Guest(0);
    ASSERT_EQ(c->state(), State::Eating);
    const Transform* mover = Part(c, "Mover").GetTransform();
    EXPECT_FLOAT_EQ(mover->GetPosition().y, SEAT_Y_OFFSET);  // the agent's object sits
    EXPECT_FLOAT_EQ(PositionOf(c).y, 0.0f);

    ASSERT_GT(StepUntil([c] { return c->state() == State::MovingToDeath; }), 0);
    const Ref<GameObject> object = c->GetGameObject();
    float moverLeft = 0.0f;
    ASSERT_GT(StepUntil([&] {
                  // Has to come before the mover is read: it is a part of the customer and goes
                  // away with it.
                  if (!object) return true;
                  moverLeft = glm::distance(mover->GetPosition(), EXIT);
                  return false;
              }),
              0);
    EXPECT_LT(moverLeft, BurgerCustomer::ARRIVAL_DISTANCE + guestSpeed * DT);
    EXPECT_TRUE(Guests().empty());
}

TEST_F(BurgerCustomerTest, TheCustomersObjectStaysBehindWhenOnlyItsAgentWalks) {
    // The other half of the rule above: far from the seat, the customer's own object never
    // arrives, however close its agent gets.
    agentOnChild = true;
    Start();
    BurgerCustomer* c = Guest(0);
    const Transform* mover = Part(c, "Mover").GetTransform();
    // 600 frames, enough for the agent to reach the seat and stay there, so the state below is a
    // lasting one and not a walk that is still going on.
    Step(10 * 60);
    EXPECT_LT(FloorDistance(mover->GetPosition(), SEAT_0), 0.01f);
    EXPECT_EQ(c->state(), State::MovingToSeat);
}

// Which of the two components the model is given, and the field name that the error has to mention
// for the other.
struct MissingCase {
    bool agent;
    bool animator;
    const char* field;
};

class BurgerCustomerMissing : public BurgerCustomerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(BurgerCustomerMissing, AModelWithoutItsAgentOrAnimatorFailsNamingIt) {
    guestHasAgent = GetParam().agent;
    guestHasAnimator = GetParam().animator;
    // Builds the diner without running it, so that the step that throws is the one inside the try
    // block.
    Build();
    try {
        Step();
        // FAIL() returns from the test body, so it is reported as it stands and does not end up in
        // the handler below.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Guest"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, BurgerCustomerMissing,
                         ::testing::Values(MissingCase{false, true, "_agent"},
                                           MissingCase{true, false, "_anim"}));

}  // namespace
