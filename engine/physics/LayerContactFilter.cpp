/*
 * Lets Box2D pair two fixtures when the collision matrix allows the layers last stored in the
 * colliders their user data points to.
 */
#include "engine/physics/LayerContactFilter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const auto* a = reinterpret_cast<const Collider*>(fixtureA->GetUserData().pointer);
    const auto* b = reinterpret_cast<const Collider*>(fixtureB->GetUserData().pointer);
    return Physics::LayersCollide(a->simulatedLayer, b->simulatedLayer);
}
