// Bodies that leave the simulation (deactivated, pooled) and come back: silent departure, no
// stale contacts or events, and a fresh start on return.
#include "PhysicsFixture.h"

namespace {

class PoolingTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        area = Block("Area", {0, 0}, {4, 1}, true);
        ball = Ball("Ball", {0, 2});
        Listen(area);
        Listen(ball);
    }
    // Solid colliders only, so the trigger area around the ball does not count.
    static bool SolidAt(glm::vec2 at) {
        return Physics::Raycast(Ray{glm::vec3(at, -10), {0, 0, 1}}, 100, LayerMask::Everything(), nullptr,
                                QueryTriggers::Ignore);
    }

    GameObject* area = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(PoolingTest, DeactivatedBodyLeavesSilentlyAndComesBackFallingFromScratch) {
    ASSERT_TRUE(FramesUntil([&] { return !log.empty(); }));
    ASSERT_EQ(log, (Log{"Area+Ball", "Ball+Area"}));
    const size_t bodies = World()->BodyCount();

    // Returned to the pool while inside the trigger.
    const float restY = Y(ball);
    ASSERT_TRUE(SolidAt({0, restY}));
    ball->SetActive(false);
    EXPECT_EQ(World()->BodyCount(), bodies - 1);
    EXPECT_EQ(World()->TriggerOverlapCount(), 0u);
    Frames(60);
    EXPECT_EQ(log.size(), 2u) << "no exit, and nothing while away";
    EXPECT_FLOAT_EQ(Y(ball), restY);
    EXPECT_FALSE(SolidAt({0, restY}));

    // Taken again, somewhere above.
    ball->GetTransform()->SetPosition({0, 3, 0});
    ball->SetActive(true);
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->GetVelocity(), glm::vec3(0.0f));
    Frames(5);
    EXPECT_LT(Y(ball), 3.0f);
    ASSERT_TRUE(FramesUntil([&] { return Y(ball) < -3.0f; }));
    EXPECT_EQ(log, (Log{"Area+Ball", "Ball+Area", "Area+Ball", "Ball+Area", "Area-Ball", "Ball-Area"}));
}

TEST_F(PoolingTest, ComingBackInsideTheTriggerEntersAgain) {
    ASSERT_TRUE(FramesUntil([&] { return !log.empty(); }));
    ball->SetActive(false);
    ball->GetTransform()->SetPosition({0, 0, 0});
    Frames(3);
    ball->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"Area+Ball", "Ball+Area", "Area+Ball", "Ball+Area"}));
}

TEST_F(PoolingTest, ReusedWithinTheSameFrameGetsNoEventOfItsPreviousLife) {
    // The area's handler returns the ball and takes it again at once, as a pool may; the
    // ball's own enter from that step belongs to its previous life.
    area->GetComponent<TriggerLog>()->onEnter = [&](Collider&) {
        if (std::count(log.begin(), log.end(), "Area+Ball") > 1) return;
        ball->SetActive(false);
        ball->SetActive(true);
    };
    ASSERT_TRUE(FramesUntil([&] { return log.size() >= 3; }));
    EXPECT_EQ(log, (Log{"Area+Ball", "Area+Ball", "Ball+Area"}));
}

TEST_F(PoolingTest, DisabledColliderComponentLeavesAndRejoins) {
    ASSERT_TRUE(FramesUntil([&] { return !log.empty(); }));
    auto* collider = ball->GetComponent<CircleCollider>();
    collider->SetEnabled(false);
    EXPECT_FALSE(collider->IsSimulated());
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSimulated());  // a body without colliders still falls
    ASSERT_TRUE(FramesUntil([&] { return Y(ball) < -3.0f; }));
    EXPECT_EQ(log.size(), 2u);
    collider->SetEnabled(true);
    EXPECT_TRUE(collider->IsSimulated());
}

TEST_F(PhysicsTest, SceneChangeDropsTheWorldAndTheNextSceneGetsItsOwn) {
    Ball("Ball", {0, 0});
    ASSERT_NE(World(), nullptr);
    engine.LoadScene(std::make_unique<Scene>("Next"));
    EXPECT_EQ(World(), nullptr);
    GameObject* b = Ball("Ball", {0, 0});
    Frames(10);
    ASSERT_NE(World(), nullptr);
    EXPECT_EQ(World()->BodyCount(), 1u);
    EXPECT_LT(Y(b), 0.0f);
}

}  // namespace
