// The three-phase pull of an effect's particles through the collector tube.
#include "game/loot/ParticleAttractor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/loot/TubeCollector.h"

namespace {
glm::vec3 PositionOf(const Ref<Transform>& t) { return t ? t->GetPosition() : glm::vec3(0.0f); }
}  // namespace

ParticleAttractor::ParticleAttractor() { _startingParticles.reserve(MAX_PARTICLES); }

void ParticleAttractor::Start() {
    _particleSystem = GetComponent<ParticleSystem>();
    startLifeTime = _particleSystem ? _particleSystem->startLifetime : 0.0f;
    firstInterval = startLifeTime * 0.5f;
    thirdInterval = startLifeTime / 3.0f;
}

void ParticleAttractor::OnEnable() { _particleSystem = GetComponent<ParticleSystem>(); }

void ParticleAttractor::OnDisable() { StopRoutine(flyMeToTheMoon); }

void ParticleAttractor::LateUpdate() {
    ParticleSystem* system = _particleSystem.Get();
    if (!system || !system->IsPlaying()) {
        GetGameObject()->SetActive(false);
        return;
    }
    const int n = system->GetParticles(_startingParticles, MAX_PARTICLES);
    // The buffer's first element picks the phase for every particle. With none alive it keeps
    // last frame's value, as a fixed buffer would; there is nothing to move then anyway.
    if (n > 0) firstRemaining = _startingParticles[0].remainingLifetime;

    enum class Phase { Start, Midway, Bucket };
    Phase phase = Phase::Bucket;
    if (firstRemaining > firstInterval)
        phase = Phase::Start;
    else if (firstRemaining > thirdInterval && firstRemaining < firstInterval)
        phase = Phase::Midway;

    const TubeCollector& tube = TubeCollector::Instance();
    switch (phase) {
        case Phase::Start:
            attractorPosition = PositionOf(tube.startPosition);
            break;
        case Phase::Midway: {
            const glm::vec3 midway = PositionOf(tube.midwayPoint);
            attractorPosition = glm::vec3(0.0f, midway.y, midway.z);
            break;
        }
        case Phase::Bucket:
            attractorPosition = PositionOf(tube.endPoint);
            break;
    }

    const float dt = Time::DeltaTime();
    for (int i = 0; i < n; ++i) {
        Particle& p = _startingParticles[static_cast<size_t>(i)];
        const float r = p.remainingLifetime;
        float deadline = 0.0f;  // seconds left until the particle should be at the point
        switch (phase) {
            case Phase::Start:
                deadline = r - (startLifeTime - firstInterval + START_PHASE_LEAD);
                break;
            case Phase::Midway:
                deadline = r - thirdInterval + MIDWAY_PHASE_LAG;
                break;
            case Phase::Bucket:
                deadline = r + BUCKET_PHASE_LAG;
                break;
        }
        // A deadline inside this step (or already past, in the start phase's last moments)
        // would overshoot the point: the particle is held there instead.
        if (deadline <= dt)
            p.position = attractorPosition;
        else
            p.position += (attractorPosition - p.position) / deadline * dt;
        if (phase == Phase::Midway) p.position.x = 0.0f;
    }
    system->SetParticles(_startingParticles, n);
}
