// Physics queries and settings for the running scene. The world is the x-y plane: a camera
// ray runs along z, so Raycast is a point query at the ray's x, y and SphereCastAll a circle
// overlap there; the ray's x-y direction is not followed. A hit's distance is how far along the
// ray the collider's z plane lies (0 for a ray without a z direction); colliders whose plane is
// behind the origin or beyond maxDistance are missed. Queries filter by the layer objects have
// now (a layer set a moment ago counts at once) and see bodies where the last physics step left
// them, or where code put them if SyncTransforms ran since. Triggers are hits unless asked
// otherwise, so a pick through a finger finds loot pieces whether or not they are triggers.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

class Physics {
public:
    // The nearest collider on a mask layer under the ray; hit may be null.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit = nullptr,
                        QueryTriggers triggers = QueryTriggers::Include);
    // Every collider on a mask layer within radius of the ray, nearest first.
    [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance, LayerMask mask,
        QueryTriggers triggers = QueryTriggers::Include);

    // The layer collision matrix, for every scene; takes effect at the next physics step.
    // Throws std::out_of_range for a layer outside 0..31.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);
    [[nodiscard]] static bool LayersCollide(int layerA, int layerB);
    // Bumped by every change of the matrix, so worlds know to filter again.
    [[nodiscard]] static uint64_t CollisionMatrixVersion();

    // Default (0, -9.81, 0); z is ignored.
    static void SetGravity(glm::vec3 gravity);
    [[nodiscard]] static glm::vec3 GetGravity();

    // Moves the bodies of the running scene to where code has put their transforms, for
    // queries made before the next step.
    static void SyncTransforms();

    // Default gravity and a matrix where every layer meets every layer (tests).
    static void ResetSettings();
};
