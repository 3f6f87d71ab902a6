#include "engine/physics/PhysicsScene.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_timer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/QueryCollector.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Box2D's recommended solver iterations.
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Half the side of the box a point query looks into.
constexpr float POINT_QUERY_SLACK = 1e-4f;

// Owns the worlds. The unique_ptr keeps each address fixed while the vector grows, so the raw
// pointers in WorldsByScene stay valid until Drop.
std::vector<std::unique_ptr<PhysicsScene>>& Worlds() {
    static std::vector<std::unique_ptr<PhysicsScene>> worlds;
    return worlds;
}

std::unordered_map<const Scene*, PhysicsScene*>& WorldsByScene() {
    static std::unordered_map<const Scene*, PhysicsScene*> index;
    return index;
}

b2Vec2 Gravity() {
    const glm::vec3 g = Physics::GetGravity();
    return {g.x, g.y};
}

// The query code dereferences the result without a check, so every fixture made in these worlds
// must carry its Collider's address in its user data.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool Accepts(b2Fixture* f, LayerMask mask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && f->IsSensor()) return false;
    const Collider* c = ColliderOf(f);
    return c->IsActiveAndEnabled() && mask.Contains(c->GetGameObject()->layer);
}

// How far along the ray the collider's z plane is; false when behind the origin or too far.
bool DistanceAlong(const Ray& ray, const Collider& c, float maxDistance, float& distance) {
    const float z = c.GetTransform()->GetPosition().z;
    // A ray with almost no z motion would divide by nearly zero. It counts as distance 0 whatever
    // the collider's z, and maxDistance is not consulted.
    if (std::abs(ray.direction.z) < 1e-6f) {
        distance = 0.0f;
        return true;
    }
    // From origin z -10 with direction z 1, a collider at z 0 gives 10, while one at z -12 gives
    // -2 and is rejected. The result is in lengths of the direction vector.
    distance = (z - ray.origin.z) / ray.direction.z;
    return distance >= 0.0f && distance <= maxDistance;
}

RaycastHit MakeHit(Collider& c, glm::vec2 point, float distance, const Ray& ray) {
    RaycastHit hit;
    hit.collider = &c;
    hit.rigidbody = c.GetAttachedRigidbody();
    hit.transform = c.GetTransform();
    hit.point = glm::vec3(point, c.GetTransform()->GetPosition().z);
    const float length = glm::length(ray.direction);
    // The normal comes from the ray, not from the collider's shape. A zero direction cannot be
    // normalised, so it falls back to -z.
    hit.normal = length > 0.0f ? -ray.direction / length : glm::vec3(0.0f, 0.0f, -1.0f);
    hit.distance = distance;
    return hit;
}
}  // namespace

PhysicsScene* PhysicsScene::Find(const Scene& scene) {
    auto& index = WorldsByScene();
    auto it = index.find(&scene);
    return it == index.end() ? nullptr : it->second;
}

PhysicsScene& PhysicsScene::Obtain(Scene& scene) {
    if (PhysicsScene* world = Find(scene)) return *world;
    Worlds().push_back(std::make_unique<PhysicsScene>(scene));
    PhysicsScene* world = Worlds().back().get();
    WorldsByScene()[&scene] = world;
    return *world;
}

void PhysicsScene::Drop(const Scene& scene) {
    PhysicsScene* world = Find(scene);
    if (!world) return;
    WorldsByScene().erase(&scene);
    auto& worlds = Worlds();
    worlds.erase(
        std::remove_if(worlds.begin(), worlds.end(), [world](const auto& w) { return w.get() == world; }),
        worlds.end());
}

PhysicsScene::PhysicsScene(Scene& s)
    : scene(s),
      world(std::make_unique<b2World>(Gravity())),
      matrixVersion(Physics::CollisionMatrixVersion()) {
    // b2World keeps plain pointers to these, so recorder and filter must outlive it: they are
    // declared before world, and members are destroyed in reverse order.
    world->SetContactListener(&recorder);
    world->SetContactFilter(&filter);
    world->SetAllowSleeping(true);
}

PhysicsScene::~PhysicsScene() {
    // Box2D reports the end of touching contacts when a body is destroyed; muting keeps these from
    // becoming exit events.
    recorder.SetMuted(true);
    for (auto& b : bodies) {
        for (Collider* c : b->Colliders()) c->body = nullptr;
        if (Rigidbody* rb = b->GetRigidbody()) {
            rb->body = nullptr;
            rb->ClearMotion();
        }
    }
    bodies.clear();
    world.reset();
}

// Not for nesting: an inner call would unmute the recorder while the outer change is still
// running. Detach therefore finishes its own Silently before it calls Release.
template <class F>
void PhysicsScene::Silently(F&& change) {
    recorder.SetMuted(true);
    change();
    recorder.SetMuted(false);
}

PhysicsBody& PhysicsScene::BodyOf(GameObject& object) {
    auto it = byObject.find(&object);
    if (it != byObject.end()) return *it->second;
    bodies.push_back(std::make_unique<PhysicsBody>(*world, object));
    PhysicsBody& body = *bodies.back();
    byObject[&object] = &body;
    // A rigidbody already enabled (its own OnEnable comes later otherwise).
    Rigidbody* rb = object.GetComponent<Rigidbody>();
    if (rb && rb->IsActiveAndEnabled() && !rb->body) {
        rb->body = &body;
        body.SetRigidbody(rb);
    }
    return body;
}

// The reference dangles on return, so callers must not touch the body afterwards. Its components
// let go first: when the object's other colliders are disabled in turn, Detach finds a null body
// and returns.
void PhysicsScene::Release(PhysicsBody& body) {
    for (Collider* c : body.Colliders()) c->body = nullptr;
    if (Rigidbody* rb = body.GetRigidbody()) {
        rb->body = nullptr;
        rb->ClearMotion();
    }
    byObject.erase(&body.Object());
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b.get() == &body; });
    if (it == bodies.end()) return;
    // gone keeps the body alive past its removal from the list, so that its destruction happens
    // inside Silently. The last entry fills the gap, which changes the order of bodies.
    std::unique_ptr<PhysicsBody> gone = std::move(*it);
    *it = std::move(bodies.back());
    bodies.pop_back();
    Silently([&] { gone.reset(); });
}

void PhysicsScene::Attach(Collider& collider) {
    if (collider.body) return;
    // Each stay in the simulation gets a new number: an event recorded during stay 3 no longer
    // matches once a detach and re-attach has made it 4, and DeliverTriggerEvents drops it.
    ++collider.simulation;
    PhysicsBody& body = BodyOf(*collider.GetGameObject());
    body.AddCollider(collider);
    collider.body = &body;
}

void PhysicsScene::Detach(Collider& collider) {
    PhysicsBody* body = collider.body;
    if (!body) return;
    collider.body = nullptr;
    // The object going inactive takes its whole body out at once.
    if (!collider.GetGameObject()->ActiveInHierarchy()) {
        Release(*body);
        return;
    }
    Silently([&] { body->RemoveCollider(collider); });
    if (body->IsEmpty()) Release(*body);
}

void PhysicsScene::Attach(Rigidbody& rigidbody) {
    PhysicsBody& body = BodyOf(*rigidbody.GetGameObject());
    // BodyOf may have linked this rigidbody already while making the body; then nothing is left to
    // do.
    if (body.GetRigidbody() == &rigidbody) return;
    rigidbody.body = &body;
    body.SetRigidbody(&rigidbody);
}

void PhysicsScene::Detach(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body;
    if (!body) return;
    rigidbody.body = nullptr;
    if (!rigidbody.GetGameObject()->ActiveInHierarchy()) {
        Release(*body);
        return;
    }
    // The colliders stay, as a static body; overlaps that need a moving body end normally.
    body->SetRigidbody(nullptr);
    if (body->IsEmpty()) Release(*body);
}

void PhysicsScene::Step(float dt) {
    stepping = true;
    const uint64_t version = Physics::CollisionMatrixVersion();
    // If the matrix version goes from 4 to 5, refilter is true for this one step. SyncTransforms
    // leaves matrixVersion alone, so a sync in between does not use up the change.
    const bool refilter = version != matrixVersion;
    matrixVersion = version;
    world->SetGravity(Gravity());
    for (auto& b : bodies) b->BeforeStep(dt, refilter);
    world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (auto& b : bodies) b->AfterStep();
    stepping = false;
}

void PhysicsScene::SyncTransforms() {
    for (auto& b : bodies) b->BeforeStep(0.0f, false);
}

size_t PhysicsScene::AwakeBodyCount() const {
    return static_cast<size_t>(
        std::count_if(bodies.begin(), bodies.end(), [](const auto& b) { return b->IsAwake(); }));
}

void PhysicsScene::DeliverTriggerEvents() {
    const std::vector<TriggerEvent> events = recorder.TakeEvents();
    // Both colliders must still be the ones that met: active, and not out of the simulation and
    // back again since (a pooled object reused within the frame).
    auto live = [](const Ref<Collider>& ref, uint32_t simulation) {
        const Collider* c = ref.Get();
        return c && c->IsActiveAndEnabled() && c->body && c->simulation == simulation;
    };
    for (const TriggerEvent& e : events) {
        // Checked again for the second side: the first side's handlers may have changed it.
        for (int side = 0; side < 2; ++side) {
            if (!live(e.trigger, e.triggerSimulation) || !live(e.other, e.otherSimulation)) break;
            const Ref<Collider>& self = side == 0 ? e.trigger : e.other;
            Send(*self.Get(), side == 0 ? e.other : e.trigger, e.enter);
        }
    }
}

void PhysicsScene::Send(Collider& self, const Ref<Collider>& other, bool enter) {
    // Handlers may add or remove components, so walk a snapshot.
    const auto& components = self.GetGameObject()->Components();
    // A component destroyed by an earlier handler resolves to null here and is skipped. self is
    // not used once handlers start, since they may destroy it too.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(components.size());
    for (const auto& c : components) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Looked up again for each receiver, because the previous handler may have destroyed the
        // other collider.
        Collider* o = other.Get();
        if (!o) return;
        if (enter)
            c->OnTriggerEnter(*o);
        else
            c->OnTriggerExit(*o);
    }
}

// Tests one x-y point, the ray's origin, whatever the direction's x and y; the nearest accepted
// collider wins, and on equal distance the first one found.
bool PhysicsScene::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit,
                           QueryTriggers triggers) const {
    const b2Vec2 p(ray.origin.x, ray.origin.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(POINT_QUERY_SLACK, POINT_QUERY_SLACK);
    box.upperBound = p + b2Vec2(POINT_QUERY_SLACK, POINT_QUERY_SLACK);
    QueryCollector query;
    world->QueryAABB(&query, box);
    b2Fixture* best = nullptr;
    float bestDistance = 0.0f;
    for (b2Fixture* f : query.found) {
        if (!Accepts(f, mask, triggers) || !f->TestPoint(p)) continue;
        float d = 0.0f;
        if (!DistanceAlong(ray, *ColliderOf(f), maxDistance, d)) continue;
        if (!best || d < bestDistance) {
            best = f;
            bestDistance = d;
        }
    }
    if (!best) return false;
    if (hit) *hit = MakeHit(*ColliderOf(best), glm::vec2(ray.origin), bestDistance, ray);
    return true;
}

std::vector<RaycastHit> PhysicsScene::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                                    LayerMask mask, QueryTriggers triggers) const {
    const b2Vec2 c(ray.origin.x, ray.origin.y);
    const float r = std::max(radius, 0.0f);
    b2CircleShape probe;
    // A zero or negative radius still gets a probe of POINT_QUERY_SLACK, so the cast then acts as
    // a point query.
    probe.m_radius = std::max(r, POINT_QUERY_SLACK);
    b2Transform at(c, b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = c - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = c + b2Vec2(probe.m_radius, probe.m_radius);
    QueryCollector query;
    world->QueryAABB(&query, box);

    std::vector<RaycastHit> hits;
    for (b2Fixture* f : query.found) {
        if (!Accepts(f, mask, triggers)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (!b2TestOverlap(&probe, 0, f->GetShape(), 0, at, xf)) continue;
        float d = 0.0f;
        Collider& collider = *ColliderOf(f);
        if (!DistanceAlong(ray, collider, maxDistance, d)) continue;
        // The point of the collider nearest the sweep's axis.
        b2CircleShape centre;
        centre.m_radius = 0.0f;
        b2DistanceInput input;
        input.proxyA.Set(&centre, 0);
        input.proxyB.Set(f->GetShape(), 0);
        input.transformA = at;
        input.transformB = xf;
        input.useRadii = true;
        b2SimplexCache cache;
        // b2Distance reads the cache on entry; count 0 tells it there is no earlier result to
        // start from.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        hits.push_back(MakeHit(collider, glm::vec2(out.pointB.x, out.pointB.y), d, ray));
    }
    // Stable, so colliders at equal distance keep the order in which the query reported them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Box2D times every step, and every island of every step, for a profile it fills in
// b2World::GetProfile. Nothing here reads that profile, and reading the clock several times per
// island was the dearest single thing in a frame full of falling loot (each piece is an island of
// its own). These definitions take the place of the library's timer: with the shared library the
// program's own definitions win every call the library makes, with the static one the library's
// timer object is never pulled in. The profile then reads zero.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
