// Runs the frame loop over the current scene. One frame, in order: time; pending Start calls;
// fixed physics steps and their trigger events; touch; Update; routines due this frame;
// LateUpdate; render; end-of-frame routines; deferred destruction, timed pool returns and the
// preferences commit. A scene change asked for during a frame takes effect after it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Scene.h"

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running, if any.
    [[nodiscard]] static Engine* Current();

    [[nodiscard]] Scene& GetScene() { return *scene; }
    // Replaces the scene now (outside a frame) or at the end of the running frame.
    void LoadScene(std::unique_ptr<Scene> next);
    // Builds the next scene at the end of the running frame (or now, outside a frame).
    void LoadScene(std::function<std::unique_ptr<Scene>()> factory);

    // Systems are not owned; they must outlive the engine or be removed.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    [[nodiscard]] bool HasSystem(const EngineSystem* system) const;

    // One frame of realDeltaTime seconds.
    void Step(float realDeltaTime);
    [[nodiscard]] bool InFrame() const { return inFrame; }

    // Asks the loop that drives the engine to stop after this frame.
    void Quit() { quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested; }

private:
    void SwapScene();

    std::unique_ptr<Scene> scene;
    std::function<std::unique_ptr<Scene>()> pendingScene;
    std::vector<EngineSystem*> systems;
    float physicsAccumulator = 0.0f;
    bool inFrame = false;
    bool quitRequested = false;
};
