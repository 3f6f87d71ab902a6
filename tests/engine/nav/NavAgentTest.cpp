// Agents walking the floor through the frame loop: arrival, stopping, and the switches that
// hand the transform back to the caller.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    NavAgent* Make(glm::vec3 at) {
        GameObject* o = scene.CreateObject("customer");
        o->GetTransform()->SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(DT);
    }

    Engine engine;
    Scene& scene = engine.GetScene();
};

struct ArrivalCase {
    float stoppingDistance;
    float speed;
    bool autoBraking;
};

class NavArrival : public NavAgentTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavArrival, StopsAtTheStoppingDistanceWithoutPassingIt) {
    const ArrivalCase& c = GetParam();
    NavAgent* agent = Make({0.0f, 1.5f, 0.0f});
    agent->stoppingDistance = c.stoppingDistance;
    agent->speed = c.speed;
    agent->autoBraking = c.autoBraking;
    const glm::vec3 goal(6.0f, 9.0f, 8.0f);  // 10 away on the floor; its height is not the floor's
    agent->SetDestination(goal);

    Transform* t = agent->GetTransform();
    float previous = agent->RemainingDistance();
    int frames = 0;
    auto arrived = [&] {
        return agent->RemainingDistance() <= c.stoppingDistance + 1e-3f &&
               agent->GetVelocity() == glm::vec3(0.0f);
    };
    while (!arrived() && frames < 3000) {
        Run(1);
        ++frames;
        ASSERT_LE(agent->RemainingDistance(), previous + 1e-5f) << "moved away at frame " << frames;
        previous = agent->RemainingDistance();
        EXPECT_LE(glm::length(agent->GetVelocity()), c.speed + 1e-4f);
    }
    // Ten units at top speed, plus time to speed up and brake.
    EXPECT_LT(frames * DT, 10.0f / c.speed + 2.0f * c.speed / agent->acceleration + 0.5f);
    EXPECT_NEAR(agent->RemainingDistance(), c.stoppingDistance, 1e-3f);
    EXPECT_FLOAT_EQ(t->GetPosition().y, 1.5f);
    // On the straight line to the goal.
    EXPECT_NEAR(t->GetPosition().x / t->GetPosition().z, 6.0f / 8.0f, 1e-4f);

    const glm::vec3 rest = t->GetPosition();
    Run(30);
    EXPECT_EQ(t->GetPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistancesAndSpeeds, NavArrival,
                         ::testing::Values(ArrivalCase{0.0f, 3.5f, true}, ArrivalCase{0.5f, 3.5f, true},
                                           ArrivalCase{0.0f, 12.0f, true}, ArrivalCase{2.0f, 2.0f, false},
                                           ArrivalCase{0.0f, 5.0f, false}));

TEST_F(NavAgentTest, StopHoldsThePathAndResumeFinishesIt) {
    NavAgent* agent = Make({0.0f, 0.0f, 0.0f});
    agent->SetDestination({0.0f, 0.0f, 5.0f});
    Run(30);
    agent->Stop();
    const glm::vec3 held = agent->GetTransform()->GetPosition();
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));
    Run(60);
    EXPECT_EQ(agent->GetTransform()->GetPosition(), held);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->RemainingDistance(), 1.0f);

    agent->Resume();
    Run(300);
    EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 1e-4f);
    EXPECT_NEAR(agent->GetTransform()->GetPosition().z, 5.0f, 1e-4f);
}

TEST_F(NavAgentTest, WithUpdatePositionOffTheTransformIsLeftAlone) {
    NavAgent* agent = Make({0.0f, 0.0f, 0.0f});
    Transform* t = agent->GetTransform();
    agent->updateRotation = false;
    agent->SetUpdatePosition(false);
    agent->SetDestination({4.0f, 0.0f, 0.0f});
    t->SetPosition({0.0f, 0.7f, 0.0f});  // a seated customer raised by hand
    Run(60);
    EXPECT_EQ(t->GetPosition(), glm::vec3(0.0f, 0.7f, 0.0f));
    EXPECT_GT(agent->GetNextPosition().x, 1.0f);  // the agent still walks in its own simulation
    EXPECT_FLOAT_EQ(agent->GetNextPosition().y, 0.0f);

    agent->SetUpdatePosition(true);  // the transform joins the agent
    EXPECT_EQ(t->GetPosition(), agent->GetNextPosition());
}

TEST_F(NavAgentTest, MovingTheTransformMovesTheAgent) {
    NavAgent* agent = Make({0.0f, 0.0f, 0.0f});
    agent->SetDestination({0.0f, 0.0f, 10.0f});
    Run(1);
    agent->GetTransform()->SetPosition({0.0f, 0.0f, 9.0f});  // placed by a script or a pool
    Run(1);
    EXPECT_LT(agent->RemainingDistance(), 1.0f);
}

TEST_F(NavAgentTest, FacesWhereItWalksTurningAtItsAngularSpeed) {
    NavAgent* agent = Make({0.0f, 0.0f, 0.0f});
    agent->angularSpeed = 90.0f;
    agent->SetDestination({-10.0f, 0.0f, 0.0f});  // a quarter turn left of its +z facing
    Transform* t = agent->GetTransform();
    Run(1);
    const float turned =
        std::acos(std::clamp(glm::dot(t->Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), -1.0f, 1.0f));
    EXPECT_NEAR(glm::degrees(turned), 90.0f * DT, 1e-2f);
    Run(90);  // one second is enough for the quarter turn
    EXPECT_NEAR(glm::dot(t->Forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
    EXPECT_NEAR(t->Up().y, 1.0f, 1e-5f);
}

}  // namespace
