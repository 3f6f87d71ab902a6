// The shape miner's swing: every style strikes at the clip's strike time, and two styles differ
// through the wind-up.
#include <gtest/gtest.h>

#include <cmath>

#include "content/MinerPose.h"

namespace {

TEST(MinerPoseTest, EveryPhaseStrikesAtTheStrikeTimeAndRestsAtBothEnds) {
    for (float phase : {0.0f, 0.38f, 0.57f, 0.95f}) {
        SCOPED_TRACE(phase);
        MinerPose pose;
        pose.phase = phase;
        EXPECT_NEAR(pose.SwingAngle(0.0f), pose.restAngle, 1e-3f);
        EXPECT_NEAR(pose.SwingAngle(pose.strikeTime), pose.strikeAngle, 1e-3f);
        EXPECT_NEAR(pose.SwingAngle(1.0f), pose.restAngle, 1e-3f);
        // Raised high just before the slam, never past the top.
        EXPECT_GT(pose.SwingAngle(pose.strikeTime - 0.121f), 80.0f);
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_LE(pose.SwingAngle(t), pose.raisedAngle + 1e-3f);
    }
}

TEST(MinerPoseTest, NeighboursWithDifferentPhasesAreApartThroughTheWindUp) {
    MinerPose left, right;
    left.phase = 0.0f;
    right.phase = 0.57f;
    float widest = 0.0f;
    for (float t = 0.0f; t < left.strikeTime - 0.12f; t += 0.01f)
        widest = std::max(widest, std::abs(left.SwingAngle(t) - right.SwingAngle(t)));
    EXPECT_GT(widest, 25.0f);
}

}  // namespace
