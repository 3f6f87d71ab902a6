// The physics step of the frame. Add one to the engine, like the other platform systems:
//
//     PhysicsWorld physics;        // outlives the engine, which still calls it while closing
//     Engine engine;
//     engine.AddSystem(&physics);
//
// Each scene gets its own Box2D world when its first collider or rigidbody appears; this
// system steps the running scene's world at every fixed step, then delivers the trigger enter
// and exit events the steps gathered (never from inside a step, so handlers may create,
// destroy, move or deactivate anything), and drops the world when its scene unloads.
#pragma once
#include "engine/core/EngineSystem.h"

class PhysicsWorld : public EngineSystem {
public:
    void FixedStep(Scene& scene, float fixedDt) override;
    void AfterPhysics(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;
};
