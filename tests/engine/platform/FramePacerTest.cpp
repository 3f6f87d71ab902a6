// The frame pacer's choice of rate, on made-up frames (no real time).
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

struct PacedFrame {
    double at;        // seconds
    bool input;       // input this frame, or a finger down
    float viewSpeed;  // screen pixels a second
    bool calm;        // expected
};

struct Pacing {
    const char* name;
    double fullRate;
    double calmRate;
    std::vector<PacedFrame> frames;
};

class FramePacerTest : public testing::TestWithParam<Pacing> {};

TEST_P(FramePacerTest, ChoosesTheRate) {
    const Pacing& p = GetParam();
    FramePacer pacer(p.fullRate, p.calmRate);
    for (size_t i = 0; i < p.frames.size(); ++i) {
        const PacedFrame& f = p.frames[i];
        pacer.Frame(f.at, f.input, f.viewSpeed);
        EXPECT_EQ(pacer.Calm(), f.calm) << p.name << ", frame " << i << " at " << f.at;
        EXPECT_EQ(pacer.Rate(), f.calm ? p.calmRate : p.fullRate) << p.name << ", frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pacings, FramePacerTest,
    testing::Values(
        // The game starts at the full rate and calms down two seconds later.
        Pacing{"StartsFullThenCalms",
               60,
               30,
               {{0.0, false, 0, false}, {1.9, false, 0, false}, {2.0, false, 0, true}}},
        // A touch brings the full rate back on its own frame and holds it two seconds after.
        Pacing{"TouchWakes",
               60,
               30,
               {{0.0, false, 0, false},
                {3.0, false, 0, true},
                {3.1, true, 0, false},
                {3.5, true, 0, false},
                {5.4, false, 0, false},
                {5.5, false, 0, true}}},
        // A coasting scroll keeps the full rate until it is nearly still, and two seconds after.
        Pacing{"ScrollHolds",
               60,
               30,
               {{0.0, false, 0, false},
                {2.5, false, 0, true},
                {2.6, false, 900, false},
                {3.0, false, 40, false},
                {3.6, false, 19, false},
                {5.0, false, 19, true},
                {5.1, false, -25, false}}},
        // Off (0), or a calm rate no lower than the full one: always full.
        Pacing{"Off", 60, 0, {{0.0, false, 0, false}, {5.0, false, 0, false}}},
        Pacing{"CalmNotLower", 30, 30, {{0.0, false, 0, false}, {5.0, false, 0, false}}}),
    [](const testing::TestParamInfo<Pacing>& info) { return std::string(info.param.name); });

}  // namespace
