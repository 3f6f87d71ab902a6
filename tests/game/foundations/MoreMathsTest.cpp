// Bézier blends: end points, the worked points of each form, and extrapolation.
#include <gtest/gtest.h>

#include "game/foundations/MoreMaths.h"

using Marrowfen::Tools::MoreMaths::MoreMaths;

namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

const glm::vec3 ORIGIN(0.0f);
const glm::vec3 FOUR_RIGHT(4.0f, 0.0f, 0.0f);

TEST(MoreMathsTest, EveryFormStartsAndEndsAtItsEndPoints) {
    const glm::vec3 a(-3.5f, 2.25f, 7.0f);
    const glm::vec3 b(10.0f, -4.0f, 1.5f);
    const glm::vec3 c1(100.0f, 50.0f, -20.0f);
    const glm::vec3 c2(-60.0f, 9.0f, 3.0f);
    EXPECT_EQ(MoreMaths::Blerp(a, b, 0.0f), a);
    EXPECT_EQ(MoreMaths::Blerp(a, b, 1.0f), b);
    EXPECT_EQ(MoreMaths::Blerp(a, b, 30.0f, 0.0f), a);
    EXPECT_EQ(MoreMaths::Blerp(a, b, 30.0f, 1.0f), b);
    EXPECT_EQ(MoreMaths::Blerp(a, b, c1, c2, 0.0f), a);
    EXPECT_EQ(MoreMaths::Blerp(a, b, c1, c2, 1.0f), b);
}

struct PointCase {
    float t;
    glm::vec3 expected;
};

TEST(MoreMathsTest, StraightBlendEasesAlongTheSegment) {
    const PointCase cases[] = {
        {0.5f, {2.0f, 0.0f, 0.0f}},
        {0.25f, {0.90625f, 0.0f, 0.0f}},  // 0.75u²t + 2.25ut² + t³ of the way, not a quarter
        {0.75f, {3.09375f, 0.0f, 0.0f}},
        {1.5f, {4.5f, 0.0f, 0.0f}},  // not clamped
        {-0.5f, {-0.5f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectVec(MoreMaths::Blerp(ORIGIN, FOUR_RIGHT, c.t), c.expected);
    }
}

TEST(MoreMathsTest, ArcLiftsTheInnerPointsToTheGivenHeight) {
    ExpectVec(MoreMaths::Blerp(ORIGIN, FOUR_RIGHT, 2.0f, 0.5f), {2.0f, 1.5f, 0.0f});
    // x and z move as on the straight blend; y follows the lifted control points.
    const glm::vec3 a(1.0f, 3.0f, -2.0f);
    const glm::vec3 b(9.0f, -1.0f, 6.0f);
    for (float t : {0.1f, 0.3f, 0.8f}) {
        SCOPED_TRACE(t);
        const glm::vec3 arc = MoreMaths::Blerp(a, b, 10.0f, t);
        const glm::vec3 line = MoreMaths::Blerp(a, b, t);
        EXPECT_FLOAT_EQ(arc.x, line.x);
        EXPECT_FLOAT_EQ(arc.z, line.z);
        const float u = 1.0f - t;
        EXPECT_FLOAT_EQ(arc.y, u * u * u * a.y + 3.0f * u * t * 10.0f + t * t * t * b.y);
    }
}

TEST(MoreMathsTest, ExplicitControlPoints) {
    const glm::vec3 a(2.0f, 2.0f, 2.0f);
    const glm::vec3 b(6.0f, -2.0f, 4.0f);
    // End points as control points: a cubic ease through the midpoint.
    ExpectVec(MoreMaths::Blerp(a, b, a, b, 0.5f), {4.0f, 0.0f, 3.0f});
    // Both inner points at c: at t = 0.5 the weights are 1/8 for each end and 3/4 for c.
    const glm::vec3 c(0.0f, 8.0f, 0.0f);
    ExpectVec(MoreMaths::Blerp(a, b, c, c, 0.5f), 0.125f * a + 0.75f * c + 0.125f * b);
}

}  // namespace
