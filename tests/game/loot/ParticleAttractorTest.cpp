// The particle pull: phase by the first particle's remaining lifetime, each particle covering
// dt / (time to its deadline) of the way, x flattened in the midway phase, 30 particles at most,
// and the effect switching itself off once its system has stopped.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/loot/ParticleAttractor.h"
#include "game/loot/TubeCollector.h"

namespace {

// A power of two, so lifetimes set before a frame come out exact after it.
constexpr float DT = 0.125f;
constexpr float LIFETIME = 3.0f;  // phases split at 1.5 and 1
const glm::vec3 MOUTH{-4.0f, 6.0f, 1.0f};
const glm::vec3 MIDWAY{3.0f, 8.0f, 2.0f};
const glm::vec3 BUCKET{5.0f, 9.0f, 3.0f};

class ParticleAttractorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TubeCollector* tube = scene().CreateObject("tube")->AddComponent<TubeCollector>();
        tube->startPosition = Point("mouth", MOUTH);
        tube->midwayPoint = Point("midway", MIDWAY);
        tube->endPoint = Point("bucket", BUCKET);

        effect = scene().CreateObject("effect");
        system = effect->AddComponent<ParticleSystem>();
        system->startLifetime = LIFETIME;
        system->looping = true;
        system->duration = 100.0f;
        system->rateOverTime = 0.0f;
        system->startSpeed = 0.0f;
        attractor = effect->AddComponent<ParticleAttractor>();
        engine.Step(DT);
    }
    Scene& scene() { return engine.GetScene(); }
    Transform* Point(const char* name, glm::vec3 p) {
        GameObject* o = scene().CreateObject(name);
        o->GetTransform()->SetPosition(p);
        return o->GetTransform();
    }
    // Particles at rest; each lifetime is what it will be when the attractor sees it.
    void Place(const std::vector<std::pair<glm::vec3, float>>& list) {
        std::vector<Particle> ps;
        for (const auto& [position, remaining] : list) {
            Particle p;
            p.position = position;
            p.remainingLifetime = remaining + DT;
            p.startLifetime = LIFETIME;
            ps.push_back(p);
        }
        system->SetParticles(ps, static_cast<int>(ps.size()));
    }
    std::vector<Particle> Live() {
        std::vector<Particle> out;
        system->GetParticles(out);
        return out;
    }
    static glm::vec3 Toward(glm::vec3 p, glm::vec3 a, float deadline) { return p + (a - p) / deadline * DT; }

    Engine engine;
    GameObject* effect = nullptr;
    ParticleSystem* system = nullptr;
    ParticleAttractor* attractor = nullptr;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ParticleAttractorTest, SplitsTheStartLifetimeAtHalfAndAThird) {
    EXPECT_FLOAT_EQ(attractor->StartLifeTime(), 3.0f);
    EXPECT_FLOAT_EQ(attractor->FirstInterval(), 1.5f);
    EXPECT_FLOAT_EQ(attractor->ThirdInterval(), 1.0f);
}

TEST_F(ParticleAttractorTest, TheFirstParticleChoosesTheStartPhaseForAll) {
    const glm::vec3 a{10.0f, 0.0f, 0.0f}, b{0.0f, -3.0f, 0.0f};
    Place({{a, 2.5f}, {b, 0.4f}});  // the second alone would be in the bucket phase
    engine.Step(DT);
    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    ExpectNear(attractor->AttractorPosition(), MOUTH);
    ExpectNear(live[0].position, Toward(a, MOUTH, 2.5f - (3.0f - 1.5f + 0.025f)));
    // Its own deadline has passed: held at the mouth rather than thrown past it.
    ExpectNear(live[1].position, MOUTH);
}

TEST_F(ParticleAttractorTest, MidwayPhaseHeadsForTheTubesMidPlaneAndFlattensX) {
    const glm::vec3 a{10.0f, 0.0f, 0.0f}, b{-2.0f, 1.0f, 4.0f};
    Place({{a, 1.25f}, {b, 1.5f}});
    engine.Step(DT);
    const auto live = Live();
    const glm::vec3 target{0.0f, MIDWAY.y, MIDWAY.z};
    ExpectNear(attractor->AttractorPosition(), target);
    glm::vec3 expectA = Toward(a, target, 1.25f - 1.0f + 0.04f);
    glm::vec3 expectB = Toward(b, target, 1.5f - 1.0f + 0.04f);
    expectA.x = expectB.x = 0.0f;
    ExpectNear(live[0].position, expectA);
    ExpectNear(live[1].position, expectB);
}

class ParticleAttractorBucketTest : public ParticleAttractorTest,
                                    public ::testing::WithParamInterface<float> {};

// At or below a third of the lifetime, and at exactly half (neither above it nor below).
TEST_P(ParticleAttractorBucketTest, OtherwiseHeadsForTheBucket) {
    const float r = GetParam();
    const glm::vec3 a{10.0f, 0.0f, 0.0f};
    Place({{a, r}});
    engine.Step(DT);
    ExpectNear(attractor->AttractorPosition(), BUCKET);
    ExpectNear(Live()[0].position, Toward(a, BUCKET, r + 0.05f));
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, ParticleAttractorBucketTest, ::testing::Values(1.0f, 0.5f, 1.5f));

TEST_F(ParticleAttractorTest, KeepsOnlyThirtyParticles) {
    system->Emit(40);
    EXPECT_EQ(system->ParticleCount(), 40);
    engine.Step(DT);
    EXPECT_EQ(system->ParticleCount(), ParticleAttractor::MAX_PARTICLES);
}

TEST_F(ParticleAttractorTest, AStoppedSystemSwitchesTheEffectOffAtTheEndOfTheFrame) {
    system->Stop();
    system->Clear();
    ASSERT_FALSE(system->IsPlaying());
    engine.Step(DT);
    EXPECT_FALSE(effect->ActiveSelf());
}

}  // namespace
