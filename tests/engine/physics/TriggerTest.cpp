// Trigger enter and exit: once each, on both objects, delivered after the step, and safe for
// handlers that change the scene.
#include "PhysicsFixture.h"

namespace {

// Checks trigger events through a shared log, where "Area+Ball" means that Area's handler saw Ball
// enter and a minus sign marks an exit. A physics step finds the overlaps and queues them, and the
// handlers run once it has finished. The tests follow a ball through an area, look between the two
// stages, change the scene from inside a handler and move a trigger onto a sleeping body.
struct Crossing {
    const char* label;
    bool areaIsTrigger;
    bool ballIsTrigger;
    Log expected;
};

class TriggerCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(TriggerCrossingTest, FallingBodyEntersAndLeavesOnceSeenFromBothObjects) {
    const Crossing& c = GetParam();
    GameObject* area = Block("Area", {0, 0}, {4, 1}, c.areaIsTrigger);
    GameObject* ball = Ball("Ball", {0, 3}, 0.25f, c.ballIsTrigger);
    Listen(area);
    Listen(ball);

    ASSERT_TRUE(FramesUntil([&] { return Y(ball) < -3.0f; }));
    // Extra frames give a repeated or late event time to show up in the log.
    Frames(10);
    EXPECT_EQ(log, c.expected);
}

// In the rows with a single trigger, the trigger's own object hears of each event first. A row
// without triggers would make no sense here, since a solid area would stop the ball.
INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerCrossingTest,
    ::testing::Values(
        Crossing{"AreaTrigger", true, false, {"Area+Ball", "Ball+Area", "Area-Ball", "Ball-Area"}},
        Crossing{"BallTrigger", false, true, {"Ball+Area", "Area+Ball", "Ball-Area", "Area-Ball"}},
        Crossing{"BothTriggers", true, true, {"Area+Ball", "Ball+Area", "Area-Ball", "Ball-Area"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, EventsAreGatheredByTheStepAndHandedOutAfterIt) {
    GameObject* area = Block("Area", {0, 0}, {4, 1}, true);
    Ball("Ball", {0, 0.3f});
    TriggerLog* areaLog = Listen(area);

    // The overlap is found by the step, but no handler runs until the system delivers.
    physics.FixedStep(Here(), DT);
    // One entry stands for the overlapping pair, still waiting while the log is empty. The two
    // stages are called directly because a whole engine step would leave no gap to look into.
    EXPECT_EQ(World()->PendingEventCount(), 1u);
    EXPECT_TRUE(log.empty());
    physics.AfterPhysics(Here());
    EXPECT_EQ(log, (Log{"Area+Ball"}));
    EXPECT_FALSE(areaLog->sawStepRunning);
    EXPECT_EQ(World()->PendingEventCount(), 0u);
}

TEST_F(PhysicsTest, HandlersMayCreateDestroyAndDeactivateCollidersDuringDelivery) {
    GameObject* area = Block("Area", {0, 0}, {4, 1}, true);
    // Side by side, so both enter in the same step.
    GameObject* balls[] = {Ball("Left", {-1, 1}), Ball("Right", {1, 1})};
    TriggerLog* areaLog = Listen(area);
    for (GameObject* b : balls) Listen(b);
    std::string firstName;
    GameObject* spawned = nullptr;
    areaLog->onEnter = [&](Collider& other) {
        // Without this guard the spawned ball's own enter would destroy it and spawn another.
        if (spawned) return;
        GameObject* first = other.GetGameObject();
        firstName = first->name;
        // The destroyed ball still hears its own enter from this delivery, as the expected log
        // shows, but gets no exit. The deactivated one hears nothing.
        Here().Destroy(first);
        // The other ball's enter from the same step must not arrive any more.
        (first == balls[0] ? balls[1] : balls[0])->SetActive(false);
        spawned = Ball("Spawned", {0, 2});
        Listen(spawned);
    };

    ASSERT_TRUE(FramesUntil([&] { return spawned != nullptr; }));
    const std::string otherName = firstName == "Left" ? "Right" : "Left";
    ASSERT_TRUE(FramesUntil([&] { return Y(spawned) < -3.0f; }));
    EXPECT_FALSE(areaLog->sawStepRunning);
    // Either ball may be reported first, so the expectation is built from the name the handler
    // saw.
    EXPECT_EQ(log, (Log{"Area+" + firstName, firstName + "+Area", "Area+Spawned", "Spawned+Area",
                        "Area-Spawned", "Spawned-Area"}))
        << "nothing for " << otherName << ", no exit for the destroyed " << firstName;
    EXPECT_EQ(World()->BodyCount(), 2u);  // the area and the spawned ball
}

TEST_F(PhysicsTest, MovingAStaticTriggerOntoSleepingBodiesFindsThem) {
    Block("Floor", {0, -0.5f}, {20, 1});
    GameObject* ball = Ball("Ball", {3, 0.25f});
    ASSERT_TRUE(FramesUntil([&] { return ball->GetComponent<Rigidbody>()->IsSleeping(); }));
    GameObject* area = Block("Area", {-3, 0.5f}, {2, 2}, true);
    Listen(area);
    Frames(2);
    // The area already overlaps the floor here, so this also shows that two static colliders raise
    // no event.
    ASSERT_TRUE(log.empty());

    // Now covers x from 2 to 4, around the ball. Box2D does not update contacts between a static
    // and a sleeping body by itself, yet the enter must still arrive.
    area->GetTransform()->SetPosition({3, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(log, (Log{"Area+Ball"}));
    area->GetTransform()->SetPosition({-3, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(log, (Log{"Area+Ball", "Area-Ball"}));
}

}  // namespace
