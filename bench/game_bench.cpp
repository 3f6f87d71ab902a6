// The whole game in one frame, headless: the mine of mine_bench (nine layers dug, 18 miners at
// level 10, a fever on, 100 loot pieces alive) under the full building: three floors built,
// each floor's shopkeeper unlocked and at level 5, paying out on its clock (floating texts and a
// coin burst per pay-out), and a full street crowd (maxActiveCustomers + 1 passers-by) walking
// to the cashier and away. The scene has no diner, so every pay-out logs a warning; the frames
// are timed with the log as the app has it and with a capture taking its lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "bench/PlayBench.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerLogic.h"
#include "game/workers/Farmable.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceManager.h"

namespace {

using namespace play_bench;

constexpr int TOP_FLOOR = SurfaceManager::LAST_LAYER_INDEX;
constexpr int SHOPKEEPER_LEVEL = 5;

// Completed cash registers, each one pay-out, counted since the world was built.
long long payouts = 0;

bool CrowdFull() {
    const CrowdManager& crowd = CrowdManager::Instance();
    return crowd.CurrentActiveCustomers() > crowd.maxActiveCustomers;
}

std::unique_ptr<PlayWorld> world;

PlayWorld& World() {
    if (world) return *world;
    world = std::make_unique<PlayWorld>(Progress{.lastSurfaceLayer = TOP_FLOOR,
                                                 .shopkeeperLevel = SHOPKEEPER_LEVEL,
                                                 .warmedUp = CrowdFull,
                                                 .form = PlayScene::Form::StreetCrowd});
    for (const Shopkeeper* keeper : world->GetScene().FindAll<Shopkeeper>())
        for (const Ref<Farmable>& till : keeper->farmables)
            if (Farmable* f = till.Get()) f->OnProgressCompleted.Subscribe([] { ++payouts; });
    return *world;
}

// The crowd as sampled between timed frames.
struct CrowdWatch {
    int samples = 0;
    int smallest = 1 << 30;
    long long sizes = 0;
    long long walking = 0;
    // Every passer-by seen: more than the street holds shows the crowd coming and going.
    std::set<std::pair<uint32_t, uint32_t>> seen;

    void Sample(Scene& scene) {
        const int size = CrowdManager::Instance().CurrentActiveCustomers();
        ++samples;
        smallest = std::min(smallest, size);
        sizes += size;
        for (const CustomerLogic* c : scene.FindAll<CustomerLogic>()) {
            const ObjectId id = c->GetGameObject()->Id();
            seen.emplace(id.index, id.generation);
            if (const NavAgent* agent = c->_agent.Get()) walking += glm::length(agent->GetVelocity()) > 0.0f;
        }
    }
};

void DescribeBuilding(benchmark::State& state, PlayWorld& game, const CrowdWatch& crowd) {
    Describe(state, game);
    const SurfaceManager* surface = SurfaceManager::Instance();
    state.counters["floors"] = surface ? surface->lastSurfaceLayer() + 1 : 0;
    int earning = 0;
    for (const Shopkeeper* k : game.GetScene().FindAll<Shopkeeper>())
        earning += k->IsUnlocked() && k->IsEarning() && k->CurrentLevel() == SHOPKEEPER_LEVEL ? 1 : 0;
    state.counters["shopkeepers"] = earning;
    state.counters["crowdFull"] = CrowdManager::Instance().maxActiveCustomers + 1;
    if (crowd.samples > 0) {
        state.counters["crowd"] = static_cast<double>(crowd.sizes) / crowd.samples;
        state.counters["crowdMin"] = crowd.smallest;
        state.counters["walking"] = static_cast<double>(crowd.walking) / crowd.samples;
    }
    state.counters["passersBy"] = static_cast<double>(crowd.seen.size());
}

// One whole frame of the whole game. rain as in mine_bench; log:0, the log as the app has it
// (each distinct warning shown once on the terminal), log:1, a capture takes every line,
// emptied between timed frames.
void BM_GameFrame(benchmark::State& state) {
    const bool rain = state.range(0) != 0;
    const bool capture = state.range(1) != 0;
    PlayWorld& game = World();
    CrowdWatch crowd;
    std::optional<Log::Capture> log;
    long long logged = 0;
    if (capture) log.emplace();
    const long long paidBefore = payouts;
    const bool timed = TimeFrames(state, game, rain, [&] {
        crowd.Sample(game.GetScene());
        if (!log) return;
        logged += static_cast<long long>(log->Lines().size());
        log.reset();
        log.emplace();
    });
    if (log) logged += static_cast<long long>(log->Lines().size());
    log.reset();
    if (!timed) return;
    DescribeBuilding(state, game, crowd);
    state.counters["payouts"] = static_cast<double>(payouts - paidBefore);
    if (capture) state.counters["logged"] = static_cast<double>(logged);
}

// The draw-list build of the same view alone (the still heap), sorted as a backend sorts it.
void BM_GameDrawList(benchmark::State& state) {
    PlayWorld& game = World();
    game.KeepLoot(false);
    DrawList list;
    for (auto _ : state) TimedBuild(game, list);
    DescribeBuilding(state, game, CrowdWatch{});
    state.counters["commands"] = static_cast<double>(list.Size());
}
// In this order: the draw list is built from the still heap the first runs leave.
BENCHMARK(BM_GameFrame)->ArgNames({"rain", "log"})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame)->ArgNames({"rain", "log"})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv, world); }
