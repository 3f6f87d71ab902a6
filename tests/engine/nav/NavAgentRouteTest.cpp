// Agents walking routes over a NavArea through the frame loop: up the stairs in order, along
// the route and never off it, and the straight walk kept wherever no route is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavBuilding.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavArea.h"

namespace {

using navtest::FloorY;
using navtest::On;

constexpr float DT = 1.0f / 60.0f;
constexpr float ON_PATH = 1e-4f;

class NavRouteTest : public ::testing::Test {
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
    static bool AtRest(const NavAgent& a) { return a.GetVelocity() == glm::vec3(0.0f); }

    Engine engine;
    Scene& scene = engine.GetScene();
    NavArea* area = scene.CreateObject("Building")->AddComponent<NavArea>();
    navtest::ThreeFloors building{*area};
    const glm::vec3 lowerStairsFoot = On(0, 5.0f, 1.5f);
    const glm::vec3 lowerStairsTop = On(1, 2.0f, 1.5f);
    const glm::vec3 upperStairsFoot = On(1, -5.0f, 1.5f);
    const glm::vec3 upperStairsTop = On(2, -2.0f, 1.5f);
};

TEST_F(NavRouteTest, FromTheGroundToTheTopFloorClimbsBothStairsInOrderAndArrives) {
    NavAgent* agent = Make(On(0, 0.0f, 0.5f));
    const glm::vec3 goal = On(2, 1.0f, 0.5f);
    ASSERT_TRUE(agent->SetDestination(goal));
    ASSERT_TRUE(agent->IsRouted());
    const NavPath route = agent->GetPath();
    Transform* t = agent->GetTransform();

    // Where the agent is, frame by frame: 0 on the ground, 1 on the lower stairs, 2 on the
    // first floor, 3 on the upper stairs, 4 on the top floor. It must pass through each in turn.
    auto stage = [&](glm::vec3 p) {
        if (navtest::DistanceToSegment(p, lowerStairsFoot, lowerStairsTop) < ON_PATH && p.y > 1e-3f &&
            p.y < FloorY(1) - 1e-3f)
            return 1;
        if (navtest::DistanceToSegment(p, upperStairsFoot, upperStairsTop) < ON_PATH &&
            p.y > FloorY(1) + 1e-3f && p.y < FloorY(2) - 1e-3f)
            return 3;
        for (int f = 0; f < 3; ++f)
            if (std::abs(p.y - FloorY(f)) < 1e-4f) return 2 * f;
        return -1;
    };
    std::vector<int> stages{stage(t->GetPosition())};
    float previous = agent->RemainingDistance();
    int frames = 0;
    while (!(agent->RemainingDistance() < 1e-4f && AtRest(*agent)) && frames < 3000) {
        Run(1);
        ++frames;
        const glm::vec3 p = t->GetPosition();
        ASSERT_LT(navtest::DistanceToPath(p, route), ON_PATH) << "left the route at frame " << frames;
        ASSERT_LE(agent->RemainingDistance(), previous + 1e-5f) << "went back at frame " << frames;
        previous = agent->RemainingDistance();
        EXPECT_LE(glm::length(agent->GetVelocity()), agent->speed + 1e-4f);
        const int s = stage(p);
        ASSERT_NE(s, -1) << "in the air at frame " << frames << ": " << p.x << ", " << p.y << ", " << p.z;
        if (s != stages.back()) stages.push_back(s);
    }
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(t->GetPosition(), goal);  // exactly there
    EXPECT_TRUE(agent->HasPath());
    // The route at top speed, plus time to speed up and brake.
    EXPECT_LT(frames * DT, route.Length() / agent->speed + 2.0f * agent->speed / agent->acceleration + 0.5f);
    Run(30);
    EXPECT_EQ(t->GetPosition(), goal);
}

TEST_F(NavRouteTest, OnTheStairsTheAgentClimbsInThreeDimensionsAndFacesWhereItWalksOnTheFloor) {
    NavAgent* agent = Make(lowerStairsFoot);
    agent->acceleration = 0.0f;  // full speed at once: the velocity is along the stairs from the first step
    ASSERT_TRUE(agent->SetDestination(On(1, 0.0f)));
    Run(20);
    const glm::vec3 along = glm::normalize(lowerStairsTop - lowerStairsFoot);
    EXPECT_NEAR(glm::dot(agent->GetVelocity(), along), agent->speed, 1e-4f);
    EXPECT_GT(agent->GetTransform()->GetPosition().y, 0.5f);
    // Turned about y only, towards the stairs' run on the floor (-x).
    EXPECT_NEAR(agent->GetTransform()->Up().y, 1.0f, 1e-5f);
    EXPECT_LT(agent->GetTransform()->Forward().x, -0.1f);
    EXPECT_NEAR(agent->GetTransform()->Forward().y, 0.0f, 1e-5f);
}

TEST_F(NavRouteTest, AClosedFloorRefusesTheDestinationAndTheAgentKeepsItsPath) {
    NavAgent* agent = Make(On(0, 0.0f));
    const glm::vec3 errand = On(0, -4.0f);
    ASSERT_TRUE(agent->SetDestination(errand));
    Run(20);

    area->SetStripWalkable(building.floor[1], false);  // not built yet
    EXPECT_FALSE(agent->SetDestination(On(2, 0.0f)));
    EXPECT_EQ(agent->GetDestination(), errand);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->IsRouted());
    Run(300);
    EXPECT_NEAR(agent->GetTransform()->GetPosition().x, -4.0f, 1e-4f);

    area->SetStripWalkable(building.floor[1], true);  // built
    EXPECT_TRUE(agent->SetDestination(On(2, 0.0f)));
    EXPECT_TRUE(agent->IsRouted());
    Run(1200);
    EXPECT_EQ(agent->GetTransform()->GetPosition(), On(2, 0.0f));
}

TEST_F(NavRouteTest, RemainingDistanceIsMeasuredAlongTheRestOfTheRoute) {
    NavAgent* agent = Make(On(0, 0.0f, 0.5f));
    const glm::vec3 goal = On(2, 1.0f, 0.5f);
    ASSERT_TRUE(agent->SetDestination(goal));
    const std::vector<glm::vec3> corners = {On(0, 0.0f, 0.5f), lowerStairsFoot, lowerStairsTop,
                                            upperStairsFoot,   upperStairsTop,  goal};
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    EXPECT_NEAR(agent->RemainingDistance(), length, 1e-4f);
    EXPECT_GT(length, glm::distance(corners.front(), goal) + 10.0f);  // far from the straight line

    // Frame by frame, what is left from where the agent stands on the route.
    for (int frame = 0; frame < 600; ++frame) {
        Run(1);
        const glm::vec3 p = agent->GetTransform()->GetPosition();
        ASSERT_NEAR(agent->RemainingDistance(), navtest::LeftAlongPath(p, agent->GetPath()), 1e-3f)
            << "frame " << frame;
    }
    EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 1e-4f);
}

TEST_F(NavRouteTest, WarpMidRoutePlansAgainFromWhereTheAgentLands) {
    NavAgent* agent = Make(On(0, 0.0f));
    const glm::vec3 goal = On(2, 0.0f);
    ASSERT_TRUE(agent->SetDestination(goal));
    Run(40);
    ASSERT_GT(glm::length(agent->GetVelocity()), 1.0f);

    const glm::vec3 landing = On(1, 4.0f);
    agent->Warp(landing);
    EXPECT_EQ(agent->GetTransform()->GetPosition(), landing);
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent->IsRouted());
    EXPECT_NEAR(agent->RemainingDistance(),
                glm::distance(landing, upperStairsFoot) + glm::distance(upperStairsFoot, upperStairsTop) +
                    glm::distance(upperStairsTop, goal),
                1e-4f);
    float lowest = landing.y;
    for (int frame = 0; frame < 1200; ++frame) {
        Run(1);
        lowest = std::min(lowest, agent->GetTransform()->GetPosition().y);
    }
    EXPECT_FLOAT_EQ(lowest, landing.y) << "went back down the stairs it was lifted past";
    EXPECT_EQ(agent->GetTransform()->GetPosition(), goal);

    // Warped where there is no way to the destination any more: the path is dropped.
    area->SetStripWalkable(building.floor[1], false);
    agent->Warp(On(0, 0.0f));
    EXPECT_FALSE(agent->HasPath());
    Run(60);
    EXPECT_EQ(agent->GetTransform()->GetPosition(), On(0, 0.0f));
}

TEST_F(NavRouteTest, StoppedOnTheStairsItHoldsAndANewDestinationIsPlannedFromTheStairs) {
    NavAgent* agent = Make(On(0, 3.0f));
    ASSERT_TRUE(agent->SetDestination(On(1, 0.0f)));
    Transform* t = agent->GetTransform();
    int frames = 0;
    while (t->GetPosition().y < 0.5f * FloorY(1) && frames++ < 600) Run(1);
    ASSERT_LT(navtest::DistanceToSegment(t->GetPosition(), lowerStairsFoot, lowerStairsTop), ON_PATH);

    agent->Stop();
    const glm::vec3 held = t->GetPosition();
    const float left = agent->RemainingDistance();
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));
    Run(60);
    EXPECT_EQ(t->GetPosition(), held);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), left);

    // Sent back to the ground from halfway up: down the same stairs, not through the floor.
    const glm::vec3 back = On(0, -3.0f, 1.5f);
    ASSERT_TRUE(agent->SetDestination(back));
    ASSERT_TRUE(agent->IsRouted());
    const NavPath route = agent->GetPath();
    ASSERT_EQ(route.Size(), 3u);
    EXPECT_EQ(route[1].position, lowerStairsFoot);
    EXPECT_NEAR(agent->RemainingDistance(), glm::distance(held, lowerStairsFoot) + 8.0f, 1e-4f);

    agent->Resume();
    for (int frame = 0; frame < 600; ++frame) {
        Run(1);
        ASSERT_LT(navtest::DistanceToPath(t->GetPosition(), route), ON_PATH) << "frame " << frame;
    }
    EXPECT_EQ(t->GetPosition(), back);
    EXPECT_TRUE(AtRest(*agent));
}

TEST_F(NavRouteTest, PlanningAgainEveryFrameWalksTheSameWay) {
    // Game code may set the same destination every frame; the agent must not hesitate at
    // corners or lose its way on the stairs for it.
    NavAgent* steady = Make(On(0, 0.0f));
    NavAgent* eager = Make(On(0, 0.0f));
    const glm::vec3 goal = On(2, 0.0f);
    ASSERT_TRUE(steady->SetDestination(goal));
    for (int frame = 0; frame < 1200; ++frame) {
        ASSERT_TRUE(eager->SetDestination(goal)) << "frame " << frame;
        Run(1);
        ASSERT_LT(glm::distance(eager->GetTransform()->GetPosition(), steady->GetTransform()->GetPosition()),
                  1e-3f)
            << "frame " << frame;
    }
    EXPECT_EQ(eager->GetTransform()->GetPosition(), goal);
}

TEST_F(NavRouteTest, ARouteThatTurnsBackStartsFromRest) {
    // Walking the first floor towards +x at full speed, the agent is sent downstairs: the stairs
    // are behind it, and it must brake and turn rather than reverse at full speed.
    NavAgent* agent = Make(On(1, -5.0f, 1.5f));
    ASSERT_TRUE(agent->SetDestination(On(1, 5.0f, 1.5f)));
    Transform* t = agent->GetTransform();
    int frames = 0;
    while (t->GetPosition().x < 3.0f && frames++ < 600) Run(1);
    ASSERT_NEAR(agent->GetVelocity().x, agent->speed, 1e-4f);

    ASSERT_TRUE(agent->SetDestination(On(0, 0.0f, 1.5f)));
    ASSERT_TRUE(agent->IsRouted());
    EXPECT_EQ(agent->GetPath()[1].position, lowerStairsTop);
    const float before = t->GetPosition().x;
    Run(1);
    EXPECT_LE(glm::length(agent->GetVelocity()), agent->acceleration * DT + 1e-4f);
    EXPECT_LE(t->GetPosition().x, before);
    EXPECT_LT(agent->GetVelocity().x, 0.0f);
}

TEST_F(NavRouteTest, StoppingDistanceCountsAlongTheRoute) {
    NavAgent* agent = Make(On(0, 0.0f));
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->SetDestination(On(1, 1.5f, 1.5f)));  // half a unit past the top of the stairs
    Run(1200);
    EXPECT_NEAR(agent->RemainingDistance(), 1.0f, 1e-3f);
    // So it stops half a unit down the stairs, on them.
    const glm::vec3 p = agent->GetTransform()->GetPosition();
    EXPECT_NEAR(glm::distance(p, lowerStairsTop), 0.5f, 1e-3f);
    EXPECT_LT(navtest::DistanceToSegment(p, lowerStairsFoot, lowerStairsTop), ON_PATH);
    EXPECT_TRUE(AtRest(*agent));
}

// An agent in a scene with the building and one in an empty scene walk in lockstep whenever
// the building needs no route.
struct StraightCase {
    const char* what;
    glm::vec3 from, to;
};

class NavStraightWithArea : public NavRouteTest, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(NavStraightWithArea, WalksExactlyAsWithoutAnArea) {
    const StraightCase& c = GetParam();
    Engine bare;
    GameObject* o = bare.GetScene().CreateObject("customer");
    o->GetTransform()->SetPosition(c.from);
    NavAgent* alone = o->AddComponent<NavAgent>();
    NavAgent* agent = Make(c.from);

    ASSERT_TRUE(agent->SetDestination(c.to));
    ASSERT_TRUE(alone->SetDestination(c.to));
    EXPECT_FALSE(agent->IsRouted());
    for (int frame = 0; frame < 600; ++frame) {
        Run(1);
        bare.Step(DT);
        ASSERT_EQ(agent->GetTransform()->GetPosition(), alone->GetTransform()->GetPosition()) << frame;
        ASSERT_EQ(agent->GetTransform()->GetRotation(), alone->GetTransform()->GetRotation()) << frame;
        ASSERT_EQ(agent->RemainingDistance(), alone->RemainingDistance()) << frame;
    }
    EXPECT_FLOAT_EQ(agent->GetTransform()->GetPosition().y, c.from.y);  // keeps its height, as ever
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavStraightWithArea,
    ::testing::Values(StraightCase{"across one floor", On(1, -4.0f, 0.2f), {5.0f, FloorY(1) + 0.3f, 1.8f}},
                      StraightCase{"from the street into the building", {14.0f, 0.0f, 1.0f}, On(2, 0.0f)},
                      StraightCase{"out of the building to the street", On(2, 0.0f), {14.0f, 0.0f, 1.0f}}));

}  // namespace
