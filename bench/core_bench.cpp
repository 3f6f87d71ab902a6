// Costs of the engine core's hot paths: the frame loop over Update components, event raises,
// routine resumes and Ref resolution.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/Routine.h"

namespace {

class Spinner : public Component {
public:
    void Update() override { ++frames; }
    uint64_t frames = 0;
};

class Waiter : public Component {
public:
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
    uint64_t resumes = 0;
};

class Listener : public Component {
public:
    void OnValue(int v) { sum += v; }
    int64_t sum = 0;
};

// One frame over N objects with one Update component each; the counter is the cost of one
// component in one frame, the loop's fixed costs spread over them.
void BM_FrameLoop(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Time::Reset();
    Engine engine;
    Scene& scene = engine.GetScene();
    for (int i = 0; i < n; ++i) scene.CreateObject("o")->AddComponent<Spinner>();
    engine.Step(1.0f / 60.0f);  // starts
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(10000);

// The same frame with every tenth component disabled, so the skip path is in the mix.
void BM_FrameLoopSomeDisabled(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Time::Reset();
    Engine engine;
    Scene& scene = engine.GetScene();
    for (int i = 0; i < n; ++i) {
        auto* s = scene.CreateObject("o")->AddComponent<Spinner>();
        if (i % 10 == 0) s->SetEnabled(false);
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopSomeDisabled)->Arg(10000);

// The same frame while one object is made and one destroyed every frame, as effects and
// loot pieces come and go: the update list has to take both in.
void BM_FrameLoopWithChurn(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Time::Reset();
    Engine engine;
    Scene& scene = engine.GetScene();
    std::vector<GameObject*> live;
    for (int i = 0; i < n; ++i) {
        live.push_back(scene.CreateObject("o"));
        live.back()->AddComponent<Spinner>();
    }
    engine.Step(1.0f / 60.0f);
    size_t next = 0;
    for (auto _ : state) {
        scene.Destroy(live[next]);
        live[next] = scene.CreateObject("o");
        live[next]->AddComponent<Spinner>();
        next = (next + 1) % live.size();
        engine.Step(1.0f / 60.0f);
    }
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopWithChurn)->Arg(10000);

void BM_EventRaise(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine engine;
    Event<int> e;
    for (int i = 0; i < n; ++i)
        e.Subscribe(engine.GetScene().CreateObject("l")->AddComponent<Listener>(), &Listener::OnValue);
    for (auto _ : state) e.Raise(1);
    state.counters["per_listener"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventRaise)->Arg(10);

// One frame in which N routines each resume from NextFrame.
void BM_RoutineResume(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Time::Reset();
    Engine engine;
    for (int i = 0; i < n; ++i) {
        auto* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["per_routine"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

void BM_RefResolve(benchmark::State& state) {
    Engine engine;
    std::vector<Ref<Spinner>> refs;
    for (int i = 0; i < 1000; ++i)
        refs.emplace_back(engine.GetScene().CreateObject("o")->AddComponent<Spinner>());
    for (auto _ : state)
        for (const auto& r : refs) benchmark::DoNotOptimize(r.Get());
    state.counters["per_resolve"] =
        benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefResolve);

}  // namespace

BENCHMARK_MAIN();
