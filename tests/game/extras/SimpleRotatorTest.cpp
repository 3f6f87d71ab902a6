// The rotator turns about its own up axis, by speed x smoothed frame time, in the speed's sense.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/extras/SimpleRotator.h"

namespace {

class SimpleRotatorTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override { Time::Reset(); }
    Engine engine;
};

// Signed angle (degrees) from a to b about axis.
float SignedAngle(glm::vec3 a, glm::vec3 b, glm::vec3 axis) {
    return glm::degrees(std::atan2(glm::dot(glm::cross(a, b), axis), glm::dot(a, b)));
}

TEST_P(SimpleRotatorTest, TurnsAboutItsOwnUpAxisBySpeedTimesFrameTime) {
    const float speed = GetParam();
    GameObject* o = engine.GetScene().CreateObject("wheel");
    // Tilted, so its own up axis is not the world's.
    o->GetTransform()->SetEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
    o->AddComponent<SimpleRotator>()->rotationSpeed = speed;
    const glm::vec3 up = o->GetTransform()->Up();
    const glm::vec3 forward = o->GetTransform()->Forward();

    const float dt = 0.05f;
    for (int i = 0; i < 4; ++i) engine.Step(dt);

    EXPECT_NEAR(glm::length(o->GetTransform()->Up() - up), 0.0f, 1e-5f);
    EXPECT_NEAR(SignedAngle(forward, o->GetTransform()->Forward(), up), speed * dt * 4.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SimpleRotatorTest, ::testing::Values(120.0f, -120.0f, 0.0f));

}  // namespace
