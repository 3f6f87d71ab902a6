// The frame limiter's beat, on made-up clock readings (no real waiting).
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FrameLimiter.h"

namespace {
using Clock = FrameLimiter::Clock;
using std::chrono::milliseconds;

// Frame ends (ms after the start) and when the frame after each should start.
struct Beat {
    const char* name;
    double fps;
    std::vector<int> endsMs;
    std::vector<int> dueMs;
};

class FrameLimiterTest : public testing::TestWithParam<Beat> {};

TEST_P(FrameLimiterTest, SchedulesTheNextFrame) {
    const Beat& b = GetParam();
    FrameLimiter limiter(b.fps);
    const Clock::time_point t0{};
    ASSERT_EQ(b.endsMs.size(), b.dueMs.size());
    for (size_t i = 0; i < b.endsMs.size(); ++i) {
        const Clock::time_point next = limiter.Next(t0 + milliseconds(b.endsMs[i]));
        EXPECT_EQ(std::chrono::duration_cast<milliseconds>(next - t0).count(), b.dueMs[i])
            << b.name << ", frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beats, FrameLimiterTest,
    testing::Values(
        // Quick frames wait for their slot, whatever their own length.
        Beat{"QuickFrames", 50, {0, 23, 45, 61}, {20, 40, 60, 80}},
        // A frame a little late keeps the beat: the next one is shorter.
        Beat{"SlightlyLate", 50, {0, 25, 41}, {20, 40, 60}},
        // After a stall the beat starts again from now, with no burst of catch-up frames.
        Beat{"Stall", 50, {0, 100, 101}, {20, 120, 140}},
        // No limit: every frame may start at once.
        Beat{"Unlimited", 0, {0, 5, 7}, {0, 5, 7}}, Beat{"TenPerSecond", 10, {0, 101, 250}, {100, 200, 300}}),
    [](const testing::TestParamInfo<Beat>& info) { return std::string(info.param.name); });

TEST(FrameLimiterPeriod, IsOneOverTheRate) {
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(FrameLimiter(60).Period()).count(),
              16666);
    EXPECT_FALSE(FrameLimiter(0).Limits());
    EXPECT_FALSE(FrameLimiter(-5).Limits());
    EXPECT_TRUE(FrameLimiter(1).Limits());
}
// A new rate starts a new beat from the next frame; the same rate again keeps the old one.
TEST(FrameLimiterRate, ChangesTheBeat) {
    const Clock::time_point t0{};
    auto at = [&](FrameLimiter& l, int ms) {
        return std::chrono::duration_cast<milliseconds>(l.Next(t0 + milliseconds(ms)) - t0).count();
    };
    FrameLimiter limiter(50);
    EXPECT_EQ(at(limiter, 0), 20);
    limiter.SetRate(50);
    EXPECT_EQ(at(limiter, 5), 40);  // same beat
    limiter.SetRate(25);
    EXPECT_EQ(at(limiter, 41), 81);  // 40 ms from now
    EXPECT_EQ(at(limiter, 82), 121);
    limiter.Restart();
    EXPECT_EQ(at(limiter, 90), 130);
    limiter.SetRate(0);
    EXPECT_FALSE(limiter.Limits());
    EXPECT_EQ(at(limiter, 95), 95);
}
}  // namespace
