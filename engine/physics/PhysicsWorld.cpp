/*
 * Forwards the engine's step, after-physics and unload calls to the scene's PhysicsScene; a scene
 * that has none is left alone.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsScene.h"

void PhysicsWorld::FixedStep(Scene& scene, float fixedDt) {
    if (PhysicsScene* world = PhysicsScene::Find(scene)) world->Step(fixedDt);
}

void PhysicsWorld::AfterPhysics(Scene& scene) {
    if (PhysicsScene* world = PhysicsScene::Find(scene)) world->DeliverTriggerEvents();
}

void PhysicsWorld::SceneUnloading(Scene& scene) { PhysicsScene::Drop(scene); }
