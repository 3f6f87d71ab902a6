// The Box2D world of one scene: its bodies, the step with the transform synchronisation around
// it, the trigger events gathered during steps and the queries. Made when the scene's first
// collider or rigidbody appears (Obtain) and dropped when the scene unloads (Drop); colliders
// and rigidbodies join and leave it as they are enabled and disabled.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/ContactRecorder.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

class Collider;
class Component;
class GameObject;
class PhysicsBody;
class Rigidbody;
class Scene;

class PhysicsScene {
public:
    [[nodiscard]] static PhysicsScene* Find(const Scene& scene);
    static PhysicsScene& Obtain(Scene& scene);
    // Forgets the scene's world; its colliders and rigidbodies are left unsimulated.
    static void Drop(const Scene& scene);

    explicit PhysicsScene(Scene& scene);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Attach(Rigidbody& rigidbody);
    void Detach(Rigidbody& rigidbody);

    void Step(float dt);
    // Hands the events gathered since the last call to the components of both objects.
    void DeliverTriggerEvents();
    void SyncTransforms();

    [[nodiscard]] bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit,
                               QueryTriggers triggers) const;
    [[nodiscard]] std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                                        LayerMask mask, QueryTriggers triggers) const;

    [[nodiscard]] bool IsStepping() const { return stepping; }
    [[nodiscard]] size_t BodyCount() const { return bodies.size(); }
    [[nodiscard]] size_t AwakeBodyCount() const;
    [[nodiscard]] size_t TriggerOverlapCount() const { return recorder.OverlapCount(); }
    [[nodiscard]] size_t PendingEventCount() const { return recorder.PendingCount(); }

private:
    PhysicsBody& BodyOf(GameObject& object);
    // Takes the whole body out, silently: no exit for what it overlapped.
    void Release(PhysicsBody& body);
    // Destroys fixtures or bodies without exit events.
    template <class F>
    void Silently(F&& change);
    static void Send(Collider& self, const Ref<Collider>& other, bool enter);

    Scene& scene;
    ContactRecorder recorder;
    LayerContactFilter filter;
    std::unique_ptr<b2World> world;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::unordered_map<const GameObject*, PhysicsBody*> byObject;
    uint64_t matrixVersion = 0;
    bool stepping = false;
};
