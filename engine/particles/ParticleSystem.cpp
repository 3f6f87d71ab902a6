// Emission timing, the integration step and drawing. Bursts are counted on half-open spans
// [t0, t1) of cycle time, so a cycle start that falls on a frame boundary bursts once.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

namespace {
constexpr double MIN_DURATION = 1e-3;  // a zero-length cycle would loop forever
}

// Particles still out from an earlier run stay; only the clock and the fractional debt restart.
// Time must be exactly 0 here, because that is how Simulate knows the opening burst is due.
void ParticleSystem::Play() {
    if (emitting) return;
    playing = true;
    emitting = true;
    time = 0.0;
    emissionDebt = 0.0;
}

// With particles still out, playing stays true and Simulate clears it once the last one dies.
void ParticleSystem::Stop() {
    emitting = false;
    if (particles.empty()) playing = false;
}

void ParticleSystem::Clear() {
    particles.clear();
    if (!emitting) playing = false;
}

void ParticleSystem::Emit(int n) { EmitNow(n); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Must come before Clear, which resets playing only when emission is already off.
    emitting = false;
    Clear();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

int ParticleSystem::GetParticles(std::vector<Particle>& out, int maxCount) const {
    size_t n = particles.size();
    // A negative maxCount means no limit.
    if (maxCount >= 0) n = std::min(n, static_cast<size_t>(maxCount));
    out.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    n = std::min({n, in.size(), static_cast<size_t>(std::max(maxParticles, 0))});
    particles.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    // With 0.25 s left of 1 s the age is 0.75. A zero start lifetime counts as fully aged, which
    // also avoids dividing by zero.
    const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    return p.color * Color::Lerp(lifetimeStartColor, lifetimeEndColor, std::clamp(age, 0.0f, 1.0f));
}

void ParticleSystem::EmitNow(int n) {
    // Can be negative after maxParticles is lowered; then nothing is emitted and the particles
    // already out stay.
    const int room = maxParticles - static_cast<int>(particles.size());
    n = std::min(n, room);
    if (n <= 0) return;
    const Transform* t = GetTransform();
    const glm::vec3 origin = t->GetPosition();
    glm::vec3 axis = t->GetRotation() * direction;
    const float len = glm::length(axis);
    // A zero direction gives particles that start at rest instead of NaN velocities.
    axis = len > 0.0f ? axis / len : glm::vec3(0.0f);
    const float half = spreadAngle * 0.5f;
    for (int i = 0; i < n; ++i) {
        glm::vec3 d = axis;
        if (half > 0.0f) {
            const float angle = glm::radians(Random::Range(-half, half));
            d = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)) * axis;
        }
        particles.push_back({origin, d * startSpeed, startLifetime, startLifetime, startColor, startSize});
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN dt is rejected too.
    if (!(dt > 0.0f) || !IsAlive()) return;

    const glm::vec3 gravity(0.0f, -GRAVITY * gravityModifier, 0.0f);
    const glm::vec3 fall = gravity * dt;
    size_t kept = 0;
    // In place: a copy of each particle through the stack and back costs more than the step.
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity is updated first, so the move below already uses the new speed.
        p.velocity += fall;
        p.position += p.velocity * dt;
        // Survivors slide down over the dead in order, which keeps the oldest first as
        // GetParticles promises.
        if (kept != i) particles[kept] = p;
        ++kept;
    }
    // Trimming before emission lets this step's deaths make room under maxParticles.
    particles.resize(kept);

    if (emitting) {
        const double cycle = std::max(static_cast<double>(duration), MIN_DURATION);
        const double t0 = time;
        const double t1 = t0 + dt;
        double emitEnd = t1;
        // Time is exactly 0 after Play, or when a looping step ended right on a cycle boundary.
        long long bursts = t0 == 0.0 ? 1 : 0;
        if (looping) {
            // Cycle starts inside (t0, t1); one landing exactly on t1 bursts on the next step,
            // from time 0.
            bursts += static_cast<long long>(std::ceil(t1 / cycle)) - 1;
            // With a cycle of 1, going from 0.75 to 1.25 gives ceil(1.25) - 1 = 1 burst and leaves
            // time at 0.25.
            time = t1 - std::floor(t1 / cycle) * cycle;
        } else if (t1 >= cycle) {
            // The rate stops at the cycle's end: from 0.75 with dt 0.5 and a cycle of 1, only 0.25
            // s emits.
            emitEnd = cycle;
            time = cycle;
            emitting = false;
        } else {
            time = t1;
        }
        // At 10 per second a step of 0.125 s owes 1.25: one particle goes out and 0.25 carries
        // over.
        emissionDebt += static_cast<double>(std::max(rateOverTime, 0.0f)) * (emitEnd - t0);
        const double owed = std::floor(emissionDebt);
        emissionDebt -= owed;
        const double total = static_cast<double>(bursts) * std::max(burstCount, 0) + owed;
        // Capped while still a double, so a huge total cannot overflow the int. Particles over the
        // cap are dropped, not owed later.
        EmitNow(static_cast<int>(std::min(total, static_cast<double>(maxParticles))));
    }

    // Checked after emission, so particles born in the final step keep the system playing.
    if (!emitting && particles.empty()) playing = false;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles.empty()) return;
    const Color tint = EffectiveColor();
    // Size is a diameter, so half the scale turns it into a radius in pixels.
    const float pixels = ctx.view.pixelsPerUnit * 0.5f;
    for (const Particle& p : particles) {
        const glm::vec3 s = ctx.view.WorldToScreen(p.position);
        if (!ctx.view.InDepthRange(s.z) || p.size <= 0.0f) continue;
        const float r = p.size * pixels;
        // Off the screen: nothing to see.
        if (s.x + r < 0.0f || s.y + r < 0.0f || s.x - r > ctx.screenSize.x || s.y - r > ctx.screenSize.y)
            continue;
        ctx.list.SetDepth(s.z);
        ctx.list.AddCircle({s.x, s.y}, r, CurrentColor(p) * tint);
    }
}
