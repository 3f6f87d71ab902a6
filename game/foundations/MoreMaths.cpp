// Bézier blends in single precision, in a fixed order of operations so that a flight traces
// the same points on every platform.
#include "game/foundations/MoreMaths.h"

#include <algorithm>
#include <cmath>

// Keep each product rounded on its own, as written, wherever the target has fused multiply-add.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace Marrowfen::Tools::MoreMaths {

namespace {
constexpr float FIRST_QUARTER = 0.25f;
constexpr float THIRD_QUARTER = 0.75f;
}  // namespace

glm::vec3 MoreMaths::Blerp(const glm::vec3& startPos, const glm::vec3& endPos, float t) {
    const glm::vec3 a = startPos + FIRST_QUARTER * (endPos - startPos);
    const glm::vec3 b = startPos + THIRD_QUARTER * (endPos - startPos);
    return Blerp(startPos, endPos, a, b, t);
}

glm::vec3 MoreMaths::Blerp(const glm::vec3& startPos, const glm::vec3& endPos, float controlPointY, float t) {
    const glm::vec3 a = startPos + FIRST_QUARTER * (endPos - startPos);
    const glm::vec3 b = startPos + THIRD_QUARTER * (endPos - startPos);
    return Blerp(startPos, endPos, glm::vec3(a.x, controlPointY, a.z), glm::vec3(b.x, controlPointY, b.z), t);
}

glm::vec3 MoreMaths::Blerp(const glm::vec3& startPos, const glm::vec3& endPos, const glm::vec3& controlPoint1,
                           const glm::vec3& controlPoint2, float t) {
    const float u = 1.0f - t;
    // std::pow with two floats is the single-precision power; an int exponent would go double.
    const float w0 = std::pow(u, 3.0f);
    const float w1 = ((u * u) * 3.0f) * t;
    const float w2 = (t * t) * (u * 3.0f);
    const float w3 = std::pow(t, 3.0f);
    return ((w0 * startPos + w1 * controlPoint1) + w2 * controlPoint2) + w3 * endPos;
}

float MoreMaths::SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(0.01f, smoothTime);
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - goal;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    return goal + (change + temp) * e;
}

}  // namespace Marrowfen::Tools::MoreMaths
