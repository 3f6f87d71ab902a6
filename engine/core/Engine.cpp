/*
 * Drives frames over one owned scene and calls the registered systems at fixed points in each. A
 * scene change is held as a factory in pendingScene: SwapScene runs it at once outside a frame,
 * otherwise at the end of Step, so the scene reference that Step holds stays valid throughout.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() : scene(std::make_unique<Scene>("Empty")) {
    Scene::SetCurrent(scene.get());
    currentEngine = this;
}

Engine::~Engine() {
    // Systems hear of the unloading while the scene is still whole, and Current() still answers
    // during the teardown.
    for (EngineSystem* s : systems) s->SceneUnloading(*scene);
    scene.reset();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

void Engine::AddSystem(EngineSystem* system) {
    systems.push_back(system);
    // Systems of equal order keep the order in which they were added. The field is read only here,
    // so changing it later has no effect until the next add.
    std::stable_sort(systems.begin(), systems.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->order < b->order; });
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems, system); }

bool Engine::HasSystem(const EngineSystem* system) const {
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

void Engine::LoadScene(std::unique_ptr<Scene> next) {
    // std::function needs a copyable callable, which a lambda owning a unique_ptr is not, so a
    // shared_ptr carries it.
    auto holder = std::make_shared<std::unique_ptr<Scene>>(std::move(next));
    LoadScene([holder]() { return std::move(*holder); });
}

void Engine::LoadScene(std::function<std::unique_ptr<Scene>()> factory) {
    pendingScene = std::move(factory);
    if (!inFrame) SwapScene();
}

void Engine::SwapScene() {
    auto factory = std::move(pendingScene);
    // A moved-from std::function may still test as set, which would make Step swap again.
    pendingScene = nullptr;
    for (EngineSystem* s : systems) s->SceneUnloading(*scene);
    scene.reset();
    Scene::SetCurrent(nullptr);
    scene = factory();
    if (!scene) scene = std::make_unique<Scene>("Empty");
    Scene::SetCurrent(scene.get());
    physicsAccumulator = 0.0f;
}

void Engine::Step(float realDeltaTime) {
    inFrame = true;
    Scene& s = *scene;
    Time::Advance(realDeltaTime);
    s.RunPendingStarts();

    physicsAccumulator += Time::DeltaTime();
    const float fixedDt = Time::FixedDeltaTime();
    int steps = 0;
    // With a fixedDt of 0.02, a first frame of 0.05 runs two steps and leaves about 0.01 for the
    // next.
    while (physicsAccumulator >= fixedDt && steps < 8) {
        for (EngineSystem* sys : systems) sys->FixedStep(s, fixedDt);
        physicsAccumulator -= fixedDt;
        ++steps;
    }
    if (steps == 8) physicsAccumulator = 0.0f;  // a spiral of death is worse than slow motion
    for (EngineSystem* sys : systems) sys->AfterPhysics(s);

    for (EngineSystem* sys : systems) sys->Input(s);
    s.RunUpdate();
    RoutineScheduler::ResumeFrame();
    s.RunLateUpdate();
    for (EngineSystem* sys : systems) sys->Render(s);
    RoutineScheduler::ResumeEndOfFrame();
    s.ProcessDestroyed();
    for (EngineSystem* sys : systems) sys->FrameEnd(s);
    inFrame = false;
    if (pendingScene) SwapScene();
}
