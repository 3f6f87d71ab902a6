// Cost of navigation: the route query on the shop building (three floors, two stairs between
// each pair) and on a 20-storey tower, a replan as customers do it every frame, and one step
// of an agent following a route (on the stairs) and walking straight.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavArea.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;
constexpr float FLOOR_HEIGHT = 3.4f;

glm::vec3 On(int floor, float x) { return {x, FLOOR_HEIGHT * static_cast<float>(floor), 1.0f}; }

// Storeys x in [-6, 6], z in [0, 2]; stairs near both ends of every storey.
NavArea& Building(Scene& scene, int floors) {
    NavArea* area = scene.CreateObject("Building")->AddComponent<NavArea>();
    for (int i = 0; i < floors; ++i)
        area->AddStrip(
            {.y = FLOOR_HEIGHT * static_cast<float>(i), .minX = -6, .maxX = 6, .minZ = 0, .maxZ = 2});
    for (int i = 0; i + 1 < floors; ++i) {
        area->AddLink({.fromStrip = i, .from = On(i, 5.0f), .toStrip = i + 1, .to = On(i + 1, 3.0f)});
        area->AddLink({.fromStrip = i, .from = On(i, -5.0f), .toStrip = i + 1, .to = On(i + 1, -3.0f)});
    }
    return *area;
}

void PathQuery(benchmark::State& state, int floors) {
    Engine engine;
    const NavArea& area = Building(engine.GetScene(), floors);
    NavPath path;
    const glm::vec3 from = On(0, 0.5f);
    const glm::vec3 to = On(floors - 1, -0.5f);
    for (auto _ : state) {
        const NavPathStatus status = area.CalculatePath(from, to, path);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(path.Length());
    }
}

// Ground to top floor of the shop: 3 strips, 4 stairs.
void BM_PathQueryThreeFloors(benchmark::State& state) { PathQuery(state, 3); }
BENCHMARK(BM_PathQueryThreeFloors);

// Ground to top of a 20-storey tower: 20 strips, 38 stairs.
void BM_PathQueryTwentyFloors(benchmark::State& state) { PathQuery(state, 20); }
BENCHMARK(BM_PathQueryTwentyFloors);

// SetDestination on an agent halfway up the stairs, planning from both ends of them.
void BM_SetDestinationOnTheStairs(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    Building(engine.GetScene(), 3);
    GameObject* o = engine.GetScene().CreateObject("customer");
    o->GetTransform()->SetPosition(On(0, 0.0f));
    NavAgent* agent = o->AddComponent<NavAgent>();
    agent->SetDestination(On(2, 0.0f));
    while (agent->GetTransform()->GetPosition().y < 0.5f * FLOOR_HEIGHT) agent->Advance(FRAME);
    for (auto _ : state) benchmark::DoNotOptimize(agent->SetDestination(On(2, 0.0f)));
}
BENCHMARK(BM_SetDestinationOnTheStairs);

// One step of an agent following a route, kept on the stairs by warping it back when done.
void BM_AgentStepRouted(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    Building(engine.GetScene(), 3);
    GameObject* o = engine.GetScene().CreateObject("customer");
    NavAgent* agent = o->AddComponent<NavAgent>();
    agent->Warp(On(0, 4.0f));
    agent->SetDestination(On(2, 0.0f));
    for (auto _ : state) {
        agent->Advance(FRAME);
        if (agent->RemainingDistance() < 1.0f) {
            state.PauseTiming();
            agent->Warp(On(0, 4.0f));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AgentStepRouted);

// The same step on a straight walk, for comparison.
void BM_AgentStepStraight(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    GameObject* o = engine.GetScene().CreateObject("customer");
    NavAgent* agent = o->AddComponent<NavAgent>();
    agent->SetDestination({1e6f, 0.0f, 1.0f});
    for (auto _ : state) agent->Advance(FRAME);
}
BENCHMARK(BM_AgentStepStraight);

}  // namespace

BENCHMARK_MAIN();
