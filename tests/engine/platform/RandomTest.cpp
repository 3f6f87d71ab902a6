// Random: exact sequences for a seed (the same on every platform) and the range mappings.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/platform/Random.h"

namespace {

// Checks the random generator at two levels: exact outputs for fixed seeds, then properties of its
// range mappings over thousands of draws. The generator is static state shared by the whole
// process, so each test seeds it before drawing and none depends on test order. Because the seeds
// are fixed, the statistical checks give the same result on every run.
TEST(RandomTest, SeedFixesTheSequenceExactly) {
    // Pinned values: a change here breaks the repeatability of recorded headless runs.
    Random::Seed(42);
    EXPECT_EQ(Random::NextUInt(), 1776835114u);
    EXPECT_EQ(Random::NextUInt(), 4165204688u);
    EXPECT_EQ(Random::NextUInt(), 17111135u);
    Random::Seed(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
    // The mapping scales the raw draw instead of taking a remainder: 1776835114 * 100 / 2^32 is
    // 41.4, giving 41, where a remainder by 100 would give 14.
    EXPECT_EQ(ints, (std::vector<int>{41, 96, 0, 53, 65, 59, 68, 52}));
    Random::Seed(7);
    ints.clear();
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(-3, 4));
    EXPECT_EQ(ints, (std::vector<int>{-1, -1, 1, 2, 0, -2, 2, -3}));
    Random::Seed(42);
    // The numerator is the first raw draw for seed 42 without its low 8 bits: 1776835114 / 256 is
    // 6940762. Dividing by 2^24 - 1 lets the largest draw reach exactly 1.
    EXPECT_FLOAT_EQ(Random::Value(), 6940762.0f / 16777215.0f);
}

TEST(RandomTest, ReseedingRepeatsAndOtherSeedsDiffer) {
    Random::Seed(1);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(Random::NextUInt());
    Random::Seed(1);
    std::vector<uint32_t> again;
    for (int i = 0; i < 16; ++i) again.push_back(Random::NextUInt());
    Random::Seed(2);
    std::vector<uint32_t> other;
    for (int i = 0; i < 16; ++i) other.push_back(Random::NextUInt());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(RandomTest, IntRangeExcludesItsEnd) {
    struct Case {
        int a, b;
    };
    // The last two widths, up to 2^32 - 1, do not fit in an int, so a mapping that computes b - a
    // in int would overflow.
    const Case cases[] = {{0, 1}, {-5, 5}, {10, 13}, {INT_MIN, INT_MAX}, {-2000000000, 2000000000}};
    Random::Seed(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
        for (int i = 0; i < 5000; ++i) {
            const int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
    }
    // An empty or reversed int range gives its first argument.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, IntRangeIsUniform) {
    Random::Seed(11);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(Random::Range(0, 6))];
    // Each face expects 10000 hits and may be off by 500.
    for (int n : counts) EXPECT_NEAR(n, draws / 6, draws / 6 / 20);  // within 5 %
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.0f}, {3.0f, -1.0f}, {1e-3f, 1e6f}};
    Random::Seed(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "]");
        // A reversed float pair such as 3 to -1 is a valid range, unlike for ints, so the bounds
        // are sorted first.
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        double sum = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // The mean must lie within 2 % of the width from the middle: for -2.5 to 7 that is 2.25
        // give or take 0.19.
        EXPECT_NEAR(sum / draws, (static_cast<double>(lo) + hi) / 2, (hi - lo) * 0.02);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
