// Box2D's contact filter for every world: two fixtures meet unless the layer collision matrix
// (Physics::IgnoreLayerCollision) keeps their layers apart. It reads the layer each collider had
// at the last step, so a layer change takes effect at the next one.
#pragma once
#include <box2d/box2d.h>

class LayerContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
