// The play scene headless, for the benchmarks that time whole frames: the app's set-up
// (GameApp::Run) with a null backend, the progress written to the memory store before the scene
// is built, a warm-up, a fever that lasts the whole run and exactly LOOT_PIECES loot pieces kept
// alive (topped up and trimmed untimed). The mine is always nine layers deep with 18 miners at
// level 10; how much of the building above it stands, and which form of the shop it has, is up
// to the benchmark.
//
// The warm-up lasts until the heap in the tray has gone to sleep: it takes a thousand frames or
// more to settle, and until then every frame pays for a hundred awake bodies.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "content/ContentLibrary.h"
#include "content/Design.h"
#include "content/PlayScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/feedback/FeverManager.h"
#include "game/foundations/SaveSystem.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/loot/LootableOre.h"
#include "game/player/PlayerMoney.h"
#include "game/workers/Miner.h"
#include "game/world/DigManager.h"
#include "game/world/SurfaceManager.h"
#include "tools/GameScenes.h"

namespace play_bench {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int MINERS = 18;
constexpr int MINER_LEVEL = 10;
constexpr int LOOT_PIECES = 100;
// Frames run before timing, so every pool has made its copies and the tray has filled.
constexpr int WARM_UP_FRAMES = 600;
// The loot count is brought back to LOOT_PIECES (untimed) this often.
constexpr int TRIM_EVERY = 10;

// What is stored besides the mine before the scene is built.
struct Progress {
    // Highest built floor stored under SurfaceManager::LAST_SURFACE_LAYER_KEY; below 0, nothing
    // is stored and the scene starts as a new game's building does.
    int lastSurfaceLayer = -1;
    // Every built floor's shopkeeper unlocked at this level; 0: nothing stored.
    int shopkeeperLevel = 0;
    // Warming up goes on, after WARM_UP_FRAMES, until the heap sleeps and this holds too.
    std::function<bool()> warmedUp;
    // The shop's form: the street crowd, as the app plays it, or the diner.
    PlayScene::Form form = GameScenes::PLAY_FORM;
    // Runs on the built scene before anything in it has started (tuning a component, say).
    std::function<void(Scene&)> prepare;
};
// Warming up stops here whatever the state; the benchmarks report what it reached.
constexpr int WARM_UP_LIMIT = 60 * 600;

// The app's headless set-up (GameApp::Run), with the state written to the store first.
class PlayWorld {
public:
    explicit PlayWorld(const Progress& progress = {}) : render(&backend) {
        Random::Seed(1);
        Time::Reset();
        Touch::Reset();
        GameScenes::ApplySettings(design);
        Preferences::UseMemory();
        Preferences::SetInt(DigManager::LAST_DUG_LAYER_KEY, DigManager::LAST_LAYER_INDEX);
        for (int id = 0; id < MINERS; ++id) {
            Preferences::SetInt("CURRENT_MINER_IS_UNLOCKED_" + std::to_string(id), 1);
            Preferences::SetInt("CURRENT_MINER_LEVEL_" + std::to_string(id), MINER_LEVEL);
        }
        if (progress.lastSurfaceLayer >= 0)
            Preferences::SetInt(SurfaceManager::LAST_SURFACE_LAYER_KEY, progress.lastSurfaceLayer);
        if (progress.shopkeeperLevel > 0)
            for (int floor = 0; floor <= progress.lastSurfaceLayer; ++floor) {
                Preferences::SetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_" + std::to_string(floor), 1);
                Preferences::SetInt("CURRENT_SHOPKEEPER_LEVEL_" + std::to_string(floor),
                                    progress.shopkeeperLevel);
            }
        SaveSystem::SetBigAmount(PlayerMoney::PLAYER_BALANCE_KEY, BigAmount(1.0, 30));

        engine = std::make_unique<Engine>();
        render.AddLayer(&ui);
        engine->AddSystem(&touch);
        engine->AddSystem(&render);
        engine->AddSystem(&prefs);
        GameScenes::AddSystems(*engine, options);
        std::unique_ptr<Scene> play = GameScenes::BuildPlay(design, progress.form);
        if (progress.prepare) progress.prepare(*play);
        engine->LoadScene(std::move(play));
        Run(2);  // starts
        StartFever();
        TopUpLoot();
        while (warmUpFrames < WARM_UP_FRAMES ||
               (warmUpFrames < WARM_UP_LIMIT &&
                (AwakeBodies() > 0 || (progress.warmedUp && !progress.warmedUp())))) {
            Run(TRIM_EVERY);
            KeepLoot(false);
            warmUpFrames += TRIM_EVERY;
        }
    }

    ~PlayWorld() {
        engine->LoadScene(std::unique_ptr<Scene>());  // the scene goes while the systems are in
        render.RemoveLayer(&ui);
        GameScenes::RemoveSystems(*engine);
        engine.reset();
    }

    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(FRAME);
    }

    // Alive pieces: handed out and not on their way to the counter.
    std::vector<LootableOre*> Pieces() const {
        std::vector<LootableOre*> out;
        for (LootableOre* p : engine->GetScene().FindAll<LootableOre>())
            if (!p->IsLooted()) out.push_back(p);
        return out;
    }

    // Back to exactly LOOT_PIECES. Missing pieces are spawned over the tray. Surplus pieces
    // (the ore keeps throwing out more) go back to the pool: without rain, those still falling,
    // so the heap in the tray lies still; with rain, those lying in the tray, as a sweep takes
    // them, so the ore's pieces keep landing on a heap that keeps moving.
    void KeepLoot(bool rain) {
        std::vector<LootableOre*> pieces = Pieces();
        std::stable_partition(pieces.begin(), pieces.end(),
                              [rain](const LootableOre* p) { return p->HasReachedBottom() == rain; });
        for (size_t i = LOOT_PIECES; i < pieces.size(); ++i) {
            LootableOre* p = pieces[i - LOOT_PIECES];
            if (p->GetTransform()->ChildCount() > 0)
                ObjectPool::Return(p->GetTransform()->GetChild(0)->GetGameObject());
            ObjectPool::Return(p->GetGameObject());
        }
        TopUpLoot();
    }

    bool FeverOn() const { return FeverManager::Instance().FeverOn(); }
    size_t AwakeBodies() {
        const PhysicsScene* physics = PhysicsScene::Find(GetScene());
        return physics ? physics->AwakeBodyCount() : 0;
    }
    int WarmUpFrames() const { return warmUpFrames; }
    Scene& GetScene() { return engine->GetScene(); }
    RenderSystem& Render() { return render; }
    size_t Commands() const { return render.List().Size(); }

private:
    // Two taps on an empty spot of the play field; the fever is made to last the whole run.
    void StartFever() {
        FeverManager::Instance().feverDuration = 1.0e9f;
        const glm::vec2 screen = Touch::ScreenSize();
        const glm::vec2 spots[] = {{0.5f, 0.5f}, {0.5f, 0.4f}, {0.5f, 0.6f}, {0.5f, 0.3f}, {0.5f, 0.7f}};
        for (const glm::vec2 s : spots) {
            const glm::vec2 at = s * screen;
            for (int tap = 0; tap < 2; ++tap) {
                Touch::Inject(0, at, true);
                Run(1);
                Touch::Inject(0, at, false);
                Run(1);
            }
            if (FeverOn()) return;
            Run(60);  // let the tap window close before trying elsewhere
        }
    }

    // Spawns pieces the way an ore completion on the deepest dug layer does, over the tray.
    void TopUpLoot() {
        const ContentLibrary& lib = ContentLibrary::For(design);
        DigManager& mine = DigManager::Instance();
        const FarmableLootableRange* deepest = mine.GetWorldDigLayerData().back();
        for (const FarmableLootableRange* b : mine.GetWorldDigLayerData())
            if (b && b->layerRange.y >= DigManager::LAST_LAYER_INDEX) {
                deepest = b;
                break;
            }
        const FarmableLootableRange& band = *deepest;
        const glm::vec3 tray = mine.collectSection->GetPosition();
        const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
        for (size_t n = Pieces().size(); n < static_cast<size_t>(LOOT_PIECES); ++n) {
            const glm::vec3 at =
                tray + glm::vec3(Random::Range(-3.8f, 3.8f), Random::Range(0.0f, 1.5f), 0.0f);
            GameObject* piece = ObjectPool::Take(lib.lootWrapper, at, identity);
            if (Lootable* loot = piece->GetComponent<Lootable>()) {
                loot->SetData(band.data);
                loot->SetSpawnedLayer(DigManager::LAST_LAYER_INDEX);
            }
            Transform* body = piece->GetTransform();
            ObjectPool::Take(*band.lootableTemplate, body->GetPosition(), body->GetRotation(), piece);
            body->SetLocalScale(glm::vec3(1.25f));
        }
    }

    const Design& design = Design::Defaults();
    AppOptions options;
    TouchSystem touch;
    UiSystem ui;
    NullBackend backend;
    RenderSystem render;
    PreferencesSystem prefs;
    std::unique_ptr<Engine> engine;
    int warmUpFrames = 0;
};

// What the loops time, kept out of line so a profiler can be pointed at exactly these.
[[gnu::noinline]] inline void TimedFrame(PlayWorld& world) { world.Run(1); }

[[gnu::noinline]] inline void TimedBuild(PlayWorld& world, DrawList& list) {
    world.Render().Build(world.GetScene(), list);
    benchmark::DoNotOptimize(list.Sorted().data());
}

// Whole frames, one per iteration, with the loot count brought back every TRIM_EVERY frames;
// `untimed` runs at that point too, with the timing paused. False (and the state skipped with
// an error) when there is no fever to time.
inline bool TimeFrames(benchmark::State& state, PlayWorld& world, bool rain,
                       const std::function<void()>& untimed = {}) {
    if (!world.FeverOn()) {
        state.SkipWithError("no fever: the taps hit the GUI or the collect floor");
        return false;
    }
    int sinceTrim = 0;
    for (auto _ : state) {
        TimedFrame(world);
        if (++sinceTrim == TRIM_EVERY) {
            state.PauseTiming();
            world.KeepLoot(rain);
            if (untimed) untimed();
            sinceTrim = 0;
            state.ResumeTiming();
        }
    }
    return true;
}

// The state the frames were timed in.
inline void Describe(benchmark::State& state, PlayWorld& world) {
    state.counters["fever"] = world.FeverOn() ? 1 : 0;
    const std::vector<LootableOre*> pieces = world.Pieces();
    int lying = 0;
    for (const LootableOre* p : pieces) lying += p->HasReachedBottom() ? 1 : 0;
    int working = 0;
    for (const Miner* m : world.GetScene().FindAll<Miner>())
        working += m->IsUnlocked() && m->CurrentLevel() == MINER_LEVEL ? 1 : 0;
    state.counters["loot"] = static_cast<double>(pieces.size());
    state.counters["lootInTray"] = lying;
    state.counters["miners"] = working;
    state.counters["objects"] = static_cast<double>(world.GetScene().ObjectCount());
    state.counters["renderers"] = static_cast<double>(Renderer::AllEnabled().size());
    state.counters["canvases"] = static_cast<double>(Canvas::Active().size());
    state.counters["commands"] = static_cast<double>(world.Commands());
    state.counters["warmUp"] = world.WarmUpFrames();
    if (const PhysicsScene* physics = PhysicsScene::Find(world.GetScene())) {
        state.counters["bodies"] = static_cast<double>(physics->BodyCount());
        state.counters["awake"] = static_cast<double>(physics->AwakeBodyCount());
    }
}

// Runs the benchmarks given on the command line; the world goes before the statics the
// engine's systems live in.
inline int Main(int argc, char** argv, std::unique_ptr<PlayWorld>& world) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    world.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace play_bench
