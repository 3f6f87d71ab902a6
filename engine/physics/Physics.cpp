/*
 * Forwards queries to the world of the current scene and holds the settings that all scenes share.
 * With no scene or no world, Raycast reports no hit, SphereCastAll returns an empty list and
 * SyncTransforms does nothing. The collision matrix carries a version number, so a change can be
 * noticed without comparing tables.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"

namespace {
constexpr glm::vec3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

struct Settings {
    std::array<uint32_t, 32> ignored{};  // bit b of ignored[a]: layers a and b pass through each other
    uint64_t matrixVersion = 1;
    glm::vec3 gravity = DEFAULT_GRAVITY;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= 32) throw std::out_of_range("Physics: no layer " + std::to_string(layer));
}

PhysicsScene* RunningWorld() {
    Scene* scene = Scene::Current();
    return scene ? PhysicsScene::Find(*scene) : nullptr;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit,
                      QueryTriggers triggers) {
    PhysicsScene* world = RunningWorld();
    return world && world->Raycast(ray, maxDistance, mask, hit, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               LayerMask mask, QueryTriggers triggers) {
    PhysicsScene* world = RunningWorld();
    if (!world) return {};
    return world->SphereCastAll(ray, radius, maxDistance, mask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    Settings& s = Current();
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    auto& a = s.ignored[static_cast<size_t>(layerA)];
    auto& b = s.ignored[static_cast<size_t>(layerB)];
    const uint32_t oldA = a;
    const uint32_t oldB = b;
    // Both rows are written so the matrix stays symmetric and LayersCollide needs to read just
    // one. Ignoring 2 and 5 sets bit 5 in row 2 and bit 2 in row 5. For equal layers both
    // references name the same row.
    a = ignore ? (a | bitB) : (a & ~bitB);
    b = ignore ? (b | bitA) : (b & ~bitA);
    // A call that changes no bit leaves the version alone, which avoids a needless refilter.
    if (a != oldA || b != oldB) ++s.matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return !LayersCollide(layerA, layerB);
}

bool Physics::LayersCollide(int layerA, int layerB) {
    // Masking keeps the index and the shift in range without CheckLayer: 33 reads as layer 1.
    return ((Current().ignored[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u) == 0;
}

uint64_t Physics::CollisionMatrixVersion() { return Current().matrixVersion; }

void Physics::SetGravity(glm::vec3 gravity) { Current().gravity = gravity; }
glm::vec3 Physics::GetGravity() { return Current().gravity; }

void Physics::SyncTransforms() {
    if (PhysicsScene* world = RunningWorld()) world->SyncTransforms();
}

void Physics::ResetSettings() {
    Settings& s = Current();
    s.ignored.fill(0);
    // Raised rather than set back to 1, so a version number seen earlier cannot come round again.
    ++s.matrixVersion;
    s.gravity = DEFAULT_GRAVITY;
}
