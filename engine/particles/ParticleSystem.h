// Emits, moves and draws simple particles: a burst at the start of each cycle and a steady
// rate, from the object's position, fanned in the screen plane around a direction; gravity,
// colour over lifetime, and circles in the draw list. Particles live in world space: moving
// the emitter does not drag the ones already out. Live particles can be read and written back
// (an effect that steers its particles does that every LateUpdate).
//
// When it runs: the system simulates in its Update (Time::DeltaTime()) and draws in the render
// step like any renderer. Particles emitted by a step start their life at the end of it, so
// the burst of Play() appears at the first update after it, wherever the object is by then.
// Spread angles come from the engine's Random, so a seeded run repeats exactly.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/render/Renderer.h"

class ParticleSystem : public Renderer {
public:
    static constexpr float GRAVITY = 9.81f;  // world units per second squared, along -y

    // Main.
    float duration = 1.0f;    // seconds of one emission cycle
    bool looping = false;     // repeat the cycle until stopped
    bool playOnAwake = true;  // play each time the component becomes active and enabled
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.1f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // multiple of GRAVITY
    int maxParticles = 1000;

    // Emission.
    float rateOverTime = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles at time 0 of every cycle

    // Shape: the emission direction in the object's local space; its world direction is fanned
    // about the world z axis (the camera's axis) by up to half the spread either way, so keep
    // it in the x-y plane. A spread of 360 throws particles all around.
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadAngle = 0.0f;  // degrees, whole width of the fan

    // Colour over lifetime, from birth to death.
    Color lifetimeStartColor = Color::White();
    Color lifetimeEndColor = Color::White();

    // Starts a cycle at time 0; does nothing while already emitting.
    void Play();
    // Stops emitting; the particles out live on until they die.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emits n particles now, playing or not.
    void Emit(int n);

    // From Play() until it has stopped emitting (Stop(), or the end of a cycle that does not
    // loop) and its last particle has died.
    [[nodiscard]] bool IsPlaying() const { return playing; }
    [[nodiscard]] bool IsEmitting() const { return emitting; }
    // Playing, or particles still out (Emit() on a stopped system).
    [[nodiscard]] bool IsAlive() const { return playing || !particles.empty(); }
    // Seconds into the current cycle.
    [[nodiscard]] float GetTime() const { return static_cast<float>(time); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles.size()); }

    // Copies up to maxCount live particles, oldest first, into out (resized to that number);
    // returns how many.
    int GetParticles(std::vector<Particle>& out, int maxCount = -1) const;
    // The system holds exactly the first `count` of these particles (clamped to the vector and
    // to maxParticles) from now on.
    void SetParticles(const std::vector<Particle>& in, int count);

    // The colour a particle is drawn with (before the renderer's tint).
    [[nodiscard]] Color CurrentColor(const Particle& p) const;

    // One step of dt seconds, as Update does with Time::DeltaTime(); tools and tests may drive
    // a system directly through it.
    void Simulate(float dt);

    void OnEnable() override;
    // A deactivated effect stops and forgets its particles (a pooled copy comes back clean).
    void OnDisable() override;
    void Update() override;
    // A circle per particle, each at its own depth.
    void Draw(RenderContext& ctx) override;

private:
    void EmitNow(int n);

    std::vector<Particle> particles;
    double time = 0.0;
    double emissionDebt = 0.0;  // fractional particles owed by the rate
    bool playing = false;
    bool emitting = false;
};
