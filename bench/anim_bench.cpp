// Cost of the animators on the frame path: a scene of 100 miners' animators (a looping dig
// clip with a strike event, its rate from a float parameter, a level-up trigger) stepped per
// frame, with and without the whole frame loop around them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
constexpr int ANIMATORS = 100;
constexpr float FRAME = 1.0f / 60.0f;

class StrikeCounter : public Component {
public:
    int strikes = 0;
    void OnStrike() { ++strikes; }
};

std::shared_ptr<const AnimatorController> MinerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("digSpeedMultiplier", 1.0f);
    c->AddTrigger("LevelUp");
    c->AddState({.name = "Dig",
                 .clip = {.length = 0.8f, .loop = true, .events = {{0.6f, "AnimEvent_OnRockHit"}}},
                 .speedParameter = "digSpeedMultiplier"});
    c->AddState({.name = "Celebrate", .clip = {.length = 1.0f, .loop = false}});
    c->AddTransition({.to = "Celebrate", .conditions = {{AnimatorConditionMode::If, "LevelUp"}}});
    c->AddTransition({.from = "Celebrate", .to = "Dig", .hasExitTime = true});
    return c;
}

struct Miners {
    explicit Miners(Scene& scene) {
        const auto controller = MinerController();
        for (int i = 0; i < ANIMATORS; ++i) {
            GameObject* o = scene.CreateObject("model");
            Animator* a = o->AddComponent<Animator>();
            a->SetController(controller);
            a->SetFloat("digSpeedMultiplier", 1.0f + 0.05f * static_cast<float>(i));
            StrikeCounter* s = o->AddComponent<StrikeCounter>();
            a->ClipEvent("AnimEvent_OnRockHit").Subscribe(s, &StrikeCounter::OnStrike);
            animators.push_back(a);
        }
    }
    std::vector<Animator*> animators;
};

// The whole frame: the engine's update list reaching 100 animators.
void BM_FrameWith100Animators(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    Miners miners(engine.GetScene());
    engine.Step(FRAME);
    for (auto _ : state) engine.Step(FRAME);
    state.SetItemsProcessed(state.iterations() * ANIMATORS);
}
BENCHMARK(BM_FrameWith100Animators);

// The animators alone.
void BM_Advance100Animators(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    Miners miners(engine.GetScene());
    for (auto _ : state)
        for (Animator* a : miners.animators) a->Advance(FRAME);
    state.SetItemsProcessed(state.iterations() * ANIMATORS);
}
BENCHMARK(BM_Advance100Animators);

// What the miners do to their animators at a fever change: a rate write by hash and a
// level-up trigger each, on top of the step (and the transition it then takes).
void BM_Advance100AnimatorsWithWrites(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    Miners miners(engine.GetScene());
    const int rate = Animator::StringToHash("digSpeedMultiplier");
    const int levelUp = Animator::StringToHash("LevelUp");
    float speed = 1.0f;
    for (auto _ : state) {
        speed = speed > 4.0f ? 1.0f : speed + 0.01f;
        for (Animator* a : miners.animators) {
            a->SetFloat(rate, speed);
            a->ResetTrigger(levelUp);
            a->SetTrigger(levelUp);
            a->Advance(FRAME);
        }
    }
    state.SetItemsProcessed(state.iterations() * ANIMATORS);
}
BENCHMARK(BM_Advance100AnimatorsWithWrites);

// Animators whose speed is high enough for every frame to cross a strike.
void BM_Advance100AnimatorsStrikingEveryFrame(benchmark::State& state) {
    Time::Reset();
    Engine engine;
    Miners miners(engine.GetScene());
    for (Animator* a : miners.animators) a->SetFloat("digSpeedMultiplier", 60.0f * 0.8f);
    for (auto _ : state)
        for (Animator* a : miners.animators) a->Advance(FRAME);
    state.SetItemsProcessed(state.iterations() * ANIMATORS);
}
BENCHMARK(BM_Advance100AnimatorsStrikingEveryFrame);

}  // namespace

BENCHMARK_MAIN();
