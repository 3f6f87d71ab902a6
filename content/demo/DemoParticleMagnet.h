// Draws the live particles of its object's particle system into a point: every LateUpdate it
// reads them, bends each one's velocity towards the target, harder as its life runs out, so
// that it arrives about when it dies, and writes them back.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/Particle.h"

class ParticleSystem;
class Transform;

class DemoParticleMagnet : public Component {
public:
    Ref<Transform> target;
    float pull = 10.0f;      // how fast a velocity turns to the target, per second, at the end of life
    float maxSpeed = 14.0f;  // world units per second

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<ParticleSystem> system;
    std::vector<Particle> buffer;
};
