// Cost of the physics step with 200 loot-sized circles (a pile kept awake, a drifting swarm,
// and a settled pile asleep), of the finger's queries over such a pile, and of a pooled
// body leaving and rejoining the simulation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int BODIES = 200;
constexpr float RADIUS = 0.25f;
constexpr float DT = 1.0f / 60.0f;

class Bed {
public:
    // piled: dropped into a walled bin 5 units wide; otherwise spread out in zero gravity,
    // all drifting the same way so they never meet.
    explicit Bed(bool piled) {
        Time::Reset();
        Physics::ResetSettings();
        if (piled) {
            Wall({0, -0.5f}, {6, 1});
            Wall({-3, 5}, {1, 12});
            Wall({3, 5}, {1, 12});
        } else {
            Physics::SetGravity(glm::vec3(0.0f));
        }
        for (int i = 0; i < BODIES; ++i) {
            const float x =
                piled ? -2.2f + 0.55f * static_cast<float>(i % 9) : 1.5f * static_cast<float>(i % 20);
            const float y =
                piled ? 0.5f + 0.55f * static_cast<float>(i / 9) : 1.5f * static_cast<float>(i / 20);
            GameObject* o = scene.CreateObject("Piece" + std::to_string(i));
            o->GetTransform()->SetPosition({x + (piled ? 0.01f * static_cast<float>(i % 3) : 0.0f), y, 0});
            auto* rb = o->AddComponent<Rigidbody>();
            o->AddComponent<CircleCollider>()->radius = RADIUS;
            if (!piled) rb->SetVelocity({0.05f, 0.0f, 0.0f});
            bodies.push_back(rb);
        }
    }
    ~Bed() { physics.SceneUnloading(scene); }
    Bed(const Bed&) = delete;
    Bed& operator=(const Bed&) = delete;

    void Step() {
        physics.FixedStep(scene, DT);
        physics.AfterPhysics(scene);
    }
    // Until every body sleeps (the pile has settled), at most a simulated minute.
    bool Settle() {
        for (int i = 0; i < 3600; ++i) {
            Step();
            if (PhysicsScene::Find(scene)->AwakeBodyCount() == 0) return true;
        }
        return false;
    }
    size_t Awake() { return PhysicsScene::Find(scene)->AwakeBodyCount(); }

    Scene scene{"Bench"};
    PhysicsWorld physics;
    std::vector<Rigidbody*> bodies;

private:
    void Wall(glm::vec2 at, glm::vec2 size) {
        GameObject* o = scene.CreateObject("Wall");
        o->GetTransform()->SetPosition(glm::vec3(at, 0));
        o->AddComponent<BoxCollider>()->size = size;
    }
};

void BM_Step200PileAwake(benchmark::State& state) {
    Bed bed(true);
    bed.Settle();
    for (auto _ : state) {
        for (Rigidbody* rb : bed.bodies) rb->WakeUp();
        bed.Step();
    }
    state.counters["awake"] = static_cast<double>(bed.Awake());
}
BENCHMARK(BM_Step200PileAwake)->Unit(benchmark::kMicrosecond);

void BM_Step200Drifting(benchmark::State& state) {
    Bed bed(false);
    for (auto _ : state) bed.Step();
    state.counters["awake"] = static_cast<double>(bed.Awake());
}
BENCHMARK(BM_Step200Drifting)->Unit(benchmark::kMicrosecond);

void BM_Step200PileAsleep(benchmark::State& state) {
    Bed bed(true);
    if (!bed.Settle()) state.SkipWithError("the pile did not settle");
    for (auto _ : state) bed.Step();
    state.counters["awake"] = static_cast<double>(bed.Awake());
}
BENCHMARK(BM_Step200PileAsleep)->Unit(benchmark::kMicrosecond);

void BM_SphereCastAllOverPile(benchmark::State& state) {
    Bed bed(true);
    bed.Settle();
    Scene::SetCurrent(&bed.scene);
    const Ray ray{{0, 1, -10}, {0, 0, 1}};
    size_t hits = 0;
    for (auto _ : state) {
        auto found = Physics::SphereCastAll(ray, 0.6f, 100.0f, LayerMask::Everything());
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SphereCastAllOverPile)->Unit(benchmark::kMicrosecond);

void BM_RaycastOverPile(benchmark::State& state) {
    Bed bed(true);
    bed.Settle();
    Scene::SetCurrent(&bed.scene);
    const Ray ray{{0, 1, -10}, {0, 0, 1}};
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(ray, 100.0f, LayerMask::Everything(), &hit));
}
BENCHMARK(BM_RaycastOverPile)->Unit(benchmark::kMicrosecond);

// A piece returned to the pool and handed out again, then the frame's step, with 200 others
// settled around it; compare with BM_Step200PileAsleep for the cost of the round trip. (Box2D
// needs the step: without it, its buffer of moved proxies only grows.)
void BM_PoolReturnTakeAndStep(benchmark::State& state) {
    Bed bed(true);
    bed.Settle();
    GameObject* piece = bed.bodies.back()->GetGameObject();  // on top of the pile
    for (auto _ : state) {
        piece->SetActive(false);
        piece->SetActive(true);
        bed.Step();
    }
}
BENCHMARK(BM_PoolReturnTakeAndStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
