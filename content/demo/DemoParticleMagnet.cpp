/*
 * Each LateUpdate copies the particles into a buffer kept between frames, changes only their
 * velocities and hands them back. Nothing happens until Awake has found the system and a target is
 * set.
 */
#include "content/demo/DemoParticleMagnet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void DemoParticleMagnet::Awake() { system = GetComponent<ParticleSystem>(); }

void DemoParticleMagnet::LateUpdate() {
    ParticleSystem* ps = system.Get();
    Transform* to = target.Get();
    if (!ps || !to) return;
    const int n = ps->GetParticles(buffer);
    if (n == 0) return;
    const float dt = Time::DeltaTime();
    const glm::vec3 goal = to->GetPosition();
    for (int i = 0; i < n; ++i) {
        Particle& p = buffer[static_cast<size_t>(i)];
        // A particle with less than a frame left is given a whole one, so the division does not
        // ask for a huge speed.
        const float left = std::max(p.remainingLifetime, dt);
        const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
        // The velocity that reaches the goal just as the particle dies.
        glm::vec3 wanted = (goal - p.position) / left;
        const float speed = glm::length(wanted);
        if (speed > maxSpeed) wanted *= maxSpeed / speed;
        // The share of the gap closed this frame grows with the square of age: at pull 10 and dt
        // 0.02 it is 0.2 at half life and 0.8 at the end. The cap at 1 stops it overshooting.
        const float k = std::clamp(dt * pull * age * age * 4.0f, 0.0f, 1.0f);
        p.velocity += (wanted - p.velocity) * k;
        p.velocity.z = 0.0f;
    }
    ps->SetParticles(buffer, n);
}
