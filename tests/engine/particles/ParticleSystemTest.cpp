// Particle emission, lifetime, read-back and drawing, stepped through the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

// Steps real particle systems through the engine in fixed frames of an eighth of a second and
// checks what they hold, report and draw. Tests build an effect with Make, advance it with Run,
// then read the particles back or build a draw list. A particle does not move or age in the frame
// it is born, so one Run(1) gives birth and the frames after it count as life. Time and the random
// generator are shared between tests, which is why the fixture resets and seeds them first.
constexpr float DT = 0.125f;  // exact in binary, so lifetimes end on known frames

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // A fixed seed makes the random directions the same on every run.
        Random::Seed(7);
    }
    void TearDown() override { Time::Reset(); }

    // Built inactive, configured, then activated: playOnAwake starts it like a pooled effect.
    ParticleSystem* Make(void (*configure)(ParticleSystem&), glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* o = scene.CreateObject("effect");
        // Must come before AddComponent. On an active object playOnAwake could start the system
        // before configure has set its fields.
        o->SetActive(false);
        o->GetTransform()->SetPosition(at);
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        configure(*ps);
        o->SetActive(true);
        return ps;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(DT);
    }

    Engine engine;
    // Bound to the engine's scene, so engine has to be declared first.
    Scene& scene = engine.GetScene();
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountFromTheEmitterWithinTheSpread) {
    ParticleSystem* ps = Make(
        [](ParticleSystem& p) {
            p.burstCount = 12;
            p.rateOverTime = 0.0f;
            p.startSpeed = 3.0f;
            p.spreadAngle = 90.0f;
            p.startLifetime = 5.0f;
        },
        {1.0f, 2.0f, 0.5f});
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);  // the burst comes with the first update
    Run(1);
    std::vector<Particle> out;
    ASSERT_EQ(ps->GetParticles(out), 12);
    for (const Particle& p : out) {
        // An exact match although the particles have speed: they are read in their birth frame,
        // before any movement.
        EXPECT_EQ(p.position, glm::vec3(1.0f, 2.0f, 0.5f));
        EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-5f);
        EXPECT_NEAR(p.velocity.z, 0.0f, 1e-6f);
        // With x as the first argument the angle is measured from straight up, not from the x
        // axis. A spread of 90 degrees is the whole fan, so each side may reach 45.
        const float offUp = std::fabs(std::atan2(p.velocity.x, p.velocity.y));
        EXPECT_LE(offUp, glm::radians(45.0f) + 1e-5f);
        EXPECT_FLOAT_EQ(p.remainingLifetime, 5.0f);
    }
    Run(8);
    EXPECT_EQ(ps->ParticleCount(), 12);  // one burst per cycle, and this one does not loop
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemStops) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 5;
        p.rateOverTime = 0.0f;
        // Shorter than one frame of 0.125 s, so emission is over after the first step, burst
        // included.
        p.duration = 0.1f;
        p.startLifetime = 0.5f;
    });
    Run(1);
    EXPECT_FALSE(ps->IsEmitting());
    Run(3);  // 0.375 s of life spent
    EXPECT_EQ(ps->ParticleCount(), 5);
    // A system counts as playing while particles live, even when it no longer emits.
    EXPECT_TRUE(ps->IsPlaying());
    // The fourth frame after birth brings the age to exactly 0.5 s, and a particle that reaches
    // its lifetime is removed in that same frame.
    Run(1);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndColourFollowsLife) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 1;
        p.rateOverTime = 0.0f;
        p.startSpeed = 0.0f;
        p.gravityModifier = 2.0f;
        p.startLifetime = 1.0f;
        p.startColor = Color(1.0f, 0.5f, 1.0f, 1.0f);
        p.lifetimeStartColor = Color::White();
        p.lifetimeEndColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    });
    Run(1 + 4);  // born, then half its life
    std::vector<Particle> out;
    ASSERT_EQ(ps->GetParticles(out), 1);
    const float g = ParticleSystem::GRAVITY * 2.0f;
    EXPECT_NEAR(out[0].velocity.y, -g * 4 * DT, 1e-4f);
    // Velocity is updated before position, so frame n moves the particle by n * g * DT * DT. Four
    // frames sum to 10 * g * DT * DT, about 0.156 g, where the exact formula for half a second
    // gives 0.125 g. Swapping the two updates would change this sum.
    EXPECT_NEAR(out[0].position.y, -g * DT * DT * (1 + 2 + 3 + 4), 1e-4f);
    const Color c = ps->CurrentColor(out[0]);
    // At half life the fade from white to clear black is 0.5 in each channel, and it multiplies
    // the start colour: red 1 * 0.5, green 0.5 * 0.5, alpha 1 * 0.5.
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, ParticlesWrittenBackAreWhatTheSystemHolds) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 5;
        p.rateOverTime = 0.0f;
        p.startLifetime = 2.0f;
    });
    Run(1);
    std::vector<Particle> buffer;
    ASSERT_EQ(ps->GetParticles(buffer, 3), 3);  // a fixed budget cuts the rest
    for (size_t i = 0; i < buffer.size(); ++i) {
        buffer[i].position = glm::vec3(static_cast<float>(i), 7.0f, 0.0f);
        buffer[i].velocity = glm::vec3(1.0f, 0.0f, 0.0f);
        buffer[i].color = Color::Red();
    }
    // Replaces the whole set: the two particles that the budget of 3 left out of the buffer are
    // gone afterwards.
    ps->SetParticles(buffer, 3);
    EXPECT_EQ(ps->ParticleCount(), 3);

    std::vector<Particle> back;
    ps->GetParticles(back);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].position, buffer[i].position);
        EXPECT_EQ(back[i].color, Color::Red());
        EXPECT_EQ(back[i].remainingLifetime, buffer[i].remainingLifetime);
    }
    Run(1);  // the written velocity carries them on
    ps->GetParticles(back);
    // One frame at speed 1 adds 0.125 to x. Height stays at 7, so gravity does not act unless a
    // system asks for it.
    EXPECT_FLOAT_EQ(back[2].position.x, 2.0f + DT);
    EXPECT_FLOAT_EQ(back[2].position.y, 7.0f);

    // The count decides, not the buffer, which still holds three particles.
    ps->SetParticles(buffer, 0);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RateAndBurstsFollowTheCycle) {
    struct Case {
        bool looping;
        // Looping gives 30 from the rate plus bursts at 0, 1 and 2 s, 36 in all. Without looping
        // one cycle gives 10 + 2 = 12.
        int expected;  // after 3 s: 10/s and 2 per cycle start
        bool emitting;
    };
    for (const Case& c : {Case{true, 30 + 2 * 3, true}, Case{false, 10 + 2, false}}) {
        ParticleSystem* ps = Make([](ParticleSystem& p) {
            p.rateOverTime = 10.0f;
            p.burstCount = 2;
            p.duration = 1.0f;  // cycle starts fall on frame boundaries
            // Far longer than the 3 s run, so nothing dies and the count equals everything
            // emitted.
            p.startLifetime = 100.0f;
        });
        // Set after Make because configure is a plain function pointer and its lambda cannot
        // capture c. No frame has run yet, so the whole run sees the value.
        ps->looping = c.looping;
        Run(24);
        EXPECT_EQ(ps->ParticleCount(), c.expected) << "looping " << c.looping;
        EXPECT_EQ(ps->IsEmitting(), c.emitting);
        scene.Destroy(ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndClearEndsAtOnce) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = 8.0f;
        p.startLifetime = 0.5f;
    });
    // Half a second at 8 per second, about one particle per frame, so they differ in age when the
    // system stops.
    Run(4);
    ps->Stop();
    const int out = ps->ParticleCount();
    ASSERT_GT(out, 0);
    Run(1);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_LE(ps->ParticleCount(), out);
    // With the frame before, 0.625 s have passed since Stop, longer than the 0.5 s lifetime, so
    // even the youngest particle is gone.
    Run(4);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());

    ps->Emit(3);  // a stopped system still carries what it is given
    // Emit adds its particles at once, without waiting for a frame, and does not set the system
    // playing again.
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, DeactivationForgetsAndReactivationPlaysAgain) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 4;
        p.rateOverTime = 0.0f;
    });
    Run(1);
    ps->GetGameObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->GetGameObject()->SetActive(true);
    Run(1);
    // Four and not eight: the old particles were dropped and the new cycle brought its own burst.
    EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, DrawsACirclePerParticle) {
    GameObject* cam = scene.CreateObject("camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = cam->AddComponent<Camera>();
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 3;
        p.rateOverTime = 0.0f;
        p.startSpeed = 0.0f;
        p.startSize = 0.5f;
        p.startColor = Color::Blue();
    });
    ps->color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    Run(1);

    RenderSystem render;
    DrawList list;
    render.Build(scene, list);
    ASSERT_EQ(list.Size(), 3u);
    for (const DrawCommand& c : list.Commands()) {
        EXPECT_EQ(c.kind, DrawKind::Circle);
        // startSize is a diameter, so 0.5 gives a radius of 0.25 units, scaled to pixels by the
        // camera.
        EXPECT_FLOAT_EQ(c.radius, 0.25f * camera->PixelsPerUnit());
        // The system's own colour multiplies the particle's: blue stays blue and alpha becomes 1 *
        // 0.5.
        EXPECT_EQ(c.color, Color(0.0f, 0.0f, 1.0f, 0.5f));
        // Emitter and camera share x = 0 and the particles have no speed, so the circles sit at
        // the middle of the screen.
        EXPECT_FLOAT_EQ(c.Center().x, render.ScreenSize().x * 0.5f);
    }
}

}  // namespace
