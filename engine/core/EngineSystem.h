// A platform module that takes part in the frame (physics, input, rendering, pool, preferences).
// The engine calls the hooks in the frame order; `order` sorts systems within one hook.
#pragma once

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 3: one fixed physics step; may run zero or several times per frame.
    virtual void FixedStep(Scene& /*scene*/, float /*fixedDt*/) {}
    // Step 3, after the frame's fixed steps: deliver gathered contact events.
    virtual void AfterPhysics(Scene& /*scene*/) {}
    // Step 4: touch input.
    virtual void Input(Scene& /*scene*/) {}
    // Step 8: fill the draw list and hand it to the backend.
    virtual void Render(Scene& /*scene*/) {}
    // Step 10, after deferred destruction: timed returns, the preferences commit.
    virtual void FrameEnd(Scene& /*scene*/) {}
    // A scene is about to be torn down or replaced.
    virtual void SceneUnloading(Scene& /*scene*/) {}
    int order = 0;
};
