// Steers a particle effect's live particles through the collector tube in three timed phases:
// to the tube's mouth, along it to the midway point (flattened onto x = 0), and into the bucket.
// Each frame, after the updates, every particle covers the share dt / (time left to the
// phase's deadline) of its way to the phase's point; the first particle's remaining lifetime
// picks the phase for all. Once its particle system stops playing, the effect deactivates its
// own object. Expects a ParticleSystem on its object and TubeCollector in the scene.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/Particle.h"

class ParticleSystem;
class Transform;

class ParticleAttractor : public Component {
public:
    // Particles read and written back per frame; any beyond are dropped.
    static constexpr int MAX_PARTICLES = 30;
    static constexpr float SPEED = 2.0f;
    // How far each phase's deadline lies from its end (start: before, the others: after).
    static constexpr float START_PHASE_LEAD = 0.025f;
    static constexpr float MIDWAY_PHASE_LAG = 0.04f;
    static constexpr float BUCKET_PHASE_LAG = 0.05f;

    ParticleAttractor();

    // Part of the effect's set-up; the behaviour does not read these.
    Ref<Transform> collector;
    float lifeTimeDivider = 10.0f;
    float yBucketOffset = 0.0f;
    float checkTolerance = 0.5f;
    float checkToleranceX = 2.5f;
    float speed = 2.0f;

    [[nodiscard]] glm::vec3 AttractorPosition() const { return attractorPosition; }
    [[nodiscard]] float StartLifeTime() const { return startLifeTime; }
    [[nodiscard]] float FirstInterval() const { return firstInterval; }
    [[nodiscard]] float ThirdInterval() const { return thirdInterval; }

    // Fetches the particle system and splits its start lifetime L at L/2 and L/3.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<ParticleSystem> _particleSystem;
    std::vector<Particle> _startingParticles;
    glm::vec3 attractorPosition{0.0f};
    float startLifeTime = 0.0f;
    float firstInterval = 0.0f;
    float thirdInterval = 0.0f;
    // Remaining lifetime of the buffer's first particle as last read.
    float firstRemaining = 0.0f;
    // Stopped when disabled; nothing starts it.
    RoutineHandle flyMeToTheMoon;
};
