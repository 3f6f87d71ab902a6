// The full mine in one frame, headless: every layer down to 9 dug, 18 miners bought and at
// level 10, a fever on and 100 loot pieces alive; the building above it as a new game has it.
// Times the whole frame (Engine::Step with the app's systems and a null backend) and, for the
// same view, the draw-list build alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/PlayBench.h"

namespace {

using namespace play_bench;

std::unique_ptr<PlayWorld> world;

PlayWorld& World() {
    if (!world) world = std::make_unique<PlayWorld>();
    return *world;
}

// One whole frame: physics, touch, every Update and routine, the draw list, the null backend.
// rain:0, the 100 pieces lie still in the tray; rain:1, pieces keep falling onto a heap that is
// swept as fast (every loot body awake, the physics' worst case).
void BM_MineFrame(benchmark::State& state) {
    PlayWorld& mine = World();
    if (TimeFrames(state, mine, state.range(0) != 0)) Describe(state, mine);
}

// The draw-list build of the same view alone (the still heap), sorted as a backend sorts it.
void BM_MineDrawList(benchmark::State& state) {
    PlayWorld& mine = World();
    mine.KeepLoot(false);
    DrawList list;
    for (auto _ : state) TimedBuild(mine, list);
    Describe(state, mine);
    state.counters["commands"] = static_cast<double>(list.Size());
}
// In this order: the draw list is built from the still heap the first run leaves.
BENCHMARK(BM_MineFrame)->ArgName("rain")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MineDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MineFrame)->ArgName("rain")->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv, world); }
