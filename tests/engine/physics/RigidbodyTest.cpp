// Bodies: gravity and kinematic, velocity changes and forces, torque, and the two-way
// synchronisation with the transform.
#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Template.h"

namespace {

// Free fall under Box2D's integrator over n steps: g·dt²·n(n+1)/2.
float FallAfter(int steps, float g) { return g * (1.0f / 3600.0f) * steps * (steps + 1) * 0.5f; }

// One row of the fall table. The label becomes part of the test's name, so gtest needs it unique
// and without spaces. The expected drop is counted downwards, as a positive distance after 60
// frames.
struct FallCase {
    const char* label;
    bool kinematic;
    bool useGravity;
    float gravityScale;
    float expectedDrop;
};

class FallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, BodiesFallAsTheirSettingsSay) {
    const FallCase& c = GetParam();
    GameObject* ball = Ball("Ball", {0, 10});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetKinematic(c.kinematic);
    rb->SetUseGravity(c.useGravity);
    rb->SetGravityScale(c.gravityScale);
    // For plain gravity the sum gives 9.81 / 3600 * 60 * 61 / 2, about 4.99, where the textbook
    // g·t²/2 gives 4.905. The tolerance of 0.01 is tight enough to tell them apart, so the
    // expectation has to follow the integrator step by step.
    Frames(60);
    EXPECT_NEAR(10.0f - Y(ball), c.expectedDrop, 0.01f);
}

// The last two rows hold the body still in different ways: one turns gravity off for a dynamic
// body, the other leaves gravity on and relies on the kinematic setting to override it.
INSTANTIATE_TEST_SUITE_P(Settings, FallTest,
                         ::testing::Values(FallCase{"Dynamic", false, true, 1.0f, FallAfter(60, 9.81f)},
                                           FallCase{"DoubleGravity", false, true, 2.0f,
                                                    FallAfter(60, 19.62f)},
                                           FallCase{"NoGravity", false, false, 1.0f, 0.0f},
                                           FallCase{"Kinematic", true, true, 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
    Physics::SetGravity(glm::vec3(0.0f));
    GameObject* pusher = Block("Pusher", {0, 0}, {1, 1});
    pusher->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* ball = Ball("Ball", {2, 0});
    for (int i = 1; i <= 40; ++i) {
        // Moves 0.05 per frame, which is 3 units per second, and ends at x = 2 with the block's
        // right edge at 2.5.
        const glm::vec3 at(0.05f * static_cast<float>(i), 0.0f, 0.0f);
        pusher->GetTransform()->SetPosition(at);
        engine.Step(DT);
        // Compared exactly: physics may read a kinematic body's transform but must not write even
        // a rounded position back to it.
        ASSERT_EQ(pusher->GetTransform()->GetPosition(), at) << "moved only by code, frame " << i;
    }
    // The ball has to end beyond the pusher's final edge and still be moving, so the contact
    // passed on speed instead of only shifting the ball out of the way.
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 2.5f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->GetVelocity().x, 1.0f);
    // The pusher reports no velocity of its own, although code has been moving it every frame.
    EXPECT_EQ(pusher->GetComponent<Rigidbody>()->GetVelocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
    GameObject* ball = Ball("Ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    Frames(30);
    const float vy = rb->GetVelocity().y;
    ball->GetTransform()->SetPosition({5, 10, 0});
    Frames(1);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, 5.0f, 1e-5f);
    // One more step of gravity is added to the speed from before the teleport. A reset would leave
    // about -0.16 here instead of about -5.07.
    EXPECT_NEAR(rb->GetVelocity().y, vy - 9.81f * DT, 1e-3f);
    // The integrator updates velocity first and then moves the body by the new value, so the speed
    // read after the step is the one that explains the position.
    EXPECT_NEAR(Y(ball), 10.0f + rb->GetVelocity().y * DT, 1e-3f);
}

TEST_F(PhysicsTest, SleepingBodyMovedByCodeWakesAndFalls) {
    Block("Floor", {0, -0.5f}, {10, 1});
    GameObject* ball = Ball("Ball", {0, 0.25f});
    // The test means something only once the body sleeps, since Box2D does not integrate sleeping
    // bodies and one left asleep would hang at its new height.
    ASSERT_TRUE(FramesUntil([&] { return ball->GetComponent<Rigidbody>()->IsSleeping(); }));
    ball->GetTransform()->SetPosition({0, 3, 0});
    Frames(10);
    // Ten steps from rest drop the ball by about 0.15, to 2.85.
    EXPECT_LT(Y(ball), 2.9f);
}

// One row of the push table: the same call is judged before any step and again after one, because
// some modes act at once and others wait for the step.
struct PushCase {
    const char* label;
    ForceMode mode;
    float mass;
    float amount;
    float rightAway;  // velocity before any step
    float afterOneStep;
};

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ForceModesChangeVelocityAsDocumented) {
    const PushCase& c = GetParam();
    Physics::SetGravity(glm::vec3(0.0f));
    auto* rb = Ball("Ball", {0, 0})->GetComponent<Rigidbody>();
    // Mass has to be set before the push, as two of the modes divide by it.
    rb->SetMass(c.mass);
    // The z part of 7 must vanish, since bodies move only in the plane.
    rb->AddForce({c.amount, 0, 7}, c.mode);
    EXPECT_NEAR(rb->GetVelocity().x, c.rightAway, 1e-5f);
    EXPECT_EQ(rb->GetVelocity().z, 0.0f);
    engine.Step(DT);
    EXPECT_NEAR(rb->GetVelocity().x, c.afterOneStep, 1e-4f);
    // No new push is made before this step; a force that stayed on would take the speed from 1 to
    // 2.
    engine.Step(DT);
    EXPECT_NEAR(rb->GetVelocity().x, c.afterOneStep, 1e-4f) << "a force acts for one step";
}

// With mass 4, an impulse of 2 gives 2 / 4 = 0.5 at once, and a force of 240 gives 240 / 4 / 60 =
// 1 after the step. The velocity change and acceleration rows ignore mass: 2 stays 2, and 60 / 60
// is 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(PushCase{"VelocityChangeLight", ForceMode::VelocityChange, 1, 2, 2, 2},
                      PushCase{"VelocityChangeHeavy", ForceMode::VelocityChange, 4, 2, 2, 2},
                      PushCase{"Impulse", ForceMode::Impulse, 4, 2, 0.5f, 0.5f},
                      PushCase{"Force", ForceMode::Force, 4, 240, 0, 1},
                      PushCase{"Acceleration", ForceMode::Acceleration, 4, 60, 0, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, OneTorqueSpinsTheBodyUpAndItKeepsTurningAboutZ) {
    Physics::SetGravity(glm::vec3(0.0f));
    GameObject* ball = Ball("Ball", {0, 0}, 0.5f);
    Transform* t = ball->GetTransform();
    t->SetPosition({0, 0, 3});
    t->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));  // a tilt physics must keep
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetMass(2.0f);  // I = m r² / 2 = 0.25
    // Drag would wear the spin down over the 60 steps and spoil the comparison with a constant
    // rate.
    rb->SetAngularDrag(0.0f);
    const glm::vec3 up = t->Up();

    rb->AddTorque(glm::vec3(0.4f, 0.9f, 3.0f));  // only z turns a body in the plane
    engine.Step(DT);
    // 3 / 60 / 0.25 gives 0.2 radians per second, and so a turn of 0.2 radians after 60 steps.
    const float w = 3.0f * DT / 0.25f;
    EXPECT_NEAR(rb->GetAngularVelocity(), w, 1e-4f);
    Frames(59);
    EXPECT_NEAR(rb->GetAngularVelocity(), w, 1e-4f) << "still spinning";

    // Turned by w·t about z: the up axis swung in the plane, its z (the tilt) untouched.
    const float turned = w * 60 * DT;
    // The turn is applied on the left, about the world's z axis. The up vector starts near (0,
    // 0.866, 0.5) and ends near (-0.172, 0.849, 0.5), with the same z.
    const glm::vec3 expectedUp = glm::angleAxis(turned, glm::vec3(0, 0, 1)) * up;
    EXPECT_NEAR(t->Up().x, expectedUp.x, 1e-3f);
    EXPECT_NEAR(t->Up().y, expectedUp.y, 1e-3f);
    EXPECT_NEAR(t->Up().z, up.z, 1e-5f);
    EXPECT_EQ(t->GetPosition(), glm::vec3(0, 0, 3));
}

TEST_F(PhysicsTest, SwitchingKinematicStopsTheBodyAndSwitchingBackDropsItFromRest) {
    GameObject* ball = Ball("Ball", {0, 10});
    auto* rb = ball->GetComponent<Rigidbody>();
    Frames(20);
    rb->SetKinematic(true);
    // The fall had reached about 3.27 units per second; it has to be gone at once, before another
    // step runs.
    EXPECT_EQ(rb->GetVelocity(), glm::vec3(0.0f));
    const float heldAt = Y(ball);
    Frames(20);
    EXPECT_EQ(Y(ball), heldAt);
    rb->SetKinematic(false);
    Frames(20);
    // FallAfter assumes a start from rest, giving about 0.57. Had the old speed come back, the
    // drop would be larger by about 1.09.
    EXPECT_NEAR(heldAt - Y(ball), FallAfter(20, 9.81f), 0.01f);
}

// Launches its body from OnEnable, as a pooled piece does each time it is handed out.
class Launcher : public Component {
public:
    void OnEnable() override {
        auto* rb = GetComponent<Rigidbody>();
        // Must come before the pushes: the test ends each life with the body kinematic, and Box2D
        // applies forces only to dynamic bodies.
        rb->SetKinematic(false);
        rb->AddForce({2, 0, 0}, ForceMode::VelocityChange);
        // Uses the rotation at the moment of enabling; upright this adds (0, 5, 0), which makes
        // (2, 5, 0) in total.
        rb->AddForce(GetTransform()->Up() * 5.0f, ForceMode::VelocityChange);
        rb->AddTorque(glm::vec3(0.5f, 0.5f, 6.0f));
    }
};

struct LaunchCase {
    const char* label;
    bool launcherFirst;  // its OnEnable runs before the body has joined the simulation
};

class LaunchTest : public PhysicsTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, LaunchFromOnEnableWorksWhateverTheComponentOrderAndOnEveryReuse) {
    Physics::SetGravity(glm::vec3(0.0f));
    const bool launcherFirst = GetParam().launcherFirst;
    Template piece{"Piece", [launcherFirst](GameObject& o) {
                       // Launcher looks up the Rigidbody in OnEnable and uses it unchecked, so
                       // with this order OnEnable may run only after the whole template has been
                       // built.
                       if (launcherFirst) o.AddComponent<Launcher>();
                       o.AddComponent<Rigidbody>()->SetAngularDrag(0.0f);
                       o.AddComponent<CircleCollider>()->radius = 0.5f;
                       if (!launcherFirst) o.AddComponent<Launcher>();
                   }};
    GameObject* o = Here().Instantiate(piece, glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* rb = o->GetComponent<Rigidbody>();
    // Instantiate starts the first life and the reactivation at the end of the loop starts the
    // next. The exact velocity check also catches speed left over from the life before.
    for (int life = 0; life < 2; ++life) {
        EXPECT_EQ(rb->GetVelocity(), glm::vec3(2, 5, 0)) << "life " << life;
        engine.Step(DT);
        EXPECT_NEAR(rb->GetAngularVelocity(), 6.0f * DT / 0.125f, 1e-4f) << "life " << life;
        rb->SetKinematic(true);  // collected: flies by code, then goes back to the pool
        o->SetActive(false);
        // Has to precede the activation, because OnEnable reads the up axis there. The step has
        // already turned the body slightly, which would tilt the second launch.
        o->GetTransform()->SetRotation(glm::quat(1, 0, 0, 0));  // handed out again upright
        o->SetActive(true);
    }
}

INSTANTIATE_TEST_SUITE_P(Order, LaunchTest,
                         ::testing::Values(LaunchCase{"LauncherFirst", true},
                                           LaunchCase{"LauncherLast", false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
