/*
 * Turns the design's crowd settings into a CrowdManager on a new scene object. BuildCrowd makes
 * the three marker points first, then passes on the library's templates and colours, then copies
 * the timings and the limit. The builder holds only references, so scene, design and library must
 * outlive it.
 */
#include "content/CustomersBuilder.h"

#include "content/ContentLibrary.h"
#include "content/Design.h"
#include "content/Shapes.h"
#include "content/SurfaceBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/CrowdManager.h"

CustomersBuilder::CustomersBuilder(Scene& s, const Design& d, const ContentLibrary& l)
    : scene(s), design(d), lib(l) {}

CrowdManager& CustomersBuilder::BuildCrowd() {
    const Design::Crowd& c = design.crowd;
    GameObject* root = scene.CreateObject("Customers");
    auto* crowd = root->AddComponent<CrowdManager>();
    // The three points share the walking line's height and depth: arrival is measured in 3D.
    const float y = SurfaceBuilder::STREET_Y, z = SurfaceBuilder::STREET_Z;
    crowd->StartPosition = Shapes::Group(*root, "Start Position", {c.startX, y, z}).GetTransform();
    crowd->BuyPosition = Shapes::Group(*root, "Buy Position", {c.buyX, y, z}).GetTransform();
    crowd->DespawnPosition = Shapes::Group(*root, "Despawn Position", {c.despawnX, y, z}).GetTransform();
    // Must loop by reference: the manager stores the addresses of the library's own elements, and
    // a copy would be gone after each turn.
    for (const Template& model : lib.crowdModels) crowd->crowdModels.push_back(&model);
    crowd->customerColors = lib.crowdColors;
    crowd->bagTemplate = &lib.shoppingBag;
    crowd->spawnInterval = c.spawnInterval;
    crowd->spawnRandomOffset = c.spawnRandomOffset;
    crowd->waitTime = c.waitTime;
    crowd->randomWaitTimeOffset = c.randomWaitTimeOffset;
    crowd->maxActiveCustomers = c.maxActiveCustomers;
    return *crowd;
}
