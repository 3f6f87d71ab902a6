// Level curves: the two shapes, the clamp, and each conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/foundations/IncrementalEquation.h"

using Marrowfen::Tools::MoreMaths::IncrementalEquation;
using GraphType = IncrementalEquation::GraphType;

namespace {

// A line whose value at level 0 is exactly raw.
IncrementalEquation Constant(double raw) {
    IncrementalEquation eq;
    // Equal values at both anchors make the slope zero, so a conversion test sees its own rounding
    // and clamping and nothing from the curve.
    eq.valueAtLevelA = raw;
    eq.valueAtLevelB = raw;
    return eq;
}

TEST(IncrementalEquationTest, DefaultCurves) {
    IncrementalEquation linear;
    EXPECT_EQ(linear.GetDoubleValueAtLevel(0), 1.0);
    EXPECT_EQ(linear.GetDoubleValueAtLevel(199), 199.0);
    // Through (0, 1) and (199, 199), so not quite the identity.
    EXPECT_DOUBLE_EQ(linear.GetDoubleValueAtLevel(400), 1.0 + 400.0 * 198.0 / 199.0);
    // At level 99 the line gives 1 + 99 * 198 / 199, about 99.5, and the int conversion rounds
    // that up to 100.
    EXPECT_EQ(linear.GetIntValueAtLevel(99), 100);

    IncrementalEquation exponential(GraphType::Exponential);
    EXPECT_EQ(exponential.valueAtLevelB, 199.0);
    EXPECT_EQ(exponential.GetDoubleValueAtLevel(0), 1.0);
    // The tolerance is relative because the step per level is a rounded float, and raising it to
    // the 199th power magnifies that rounding.
    EXPECT_NEAR(exponential.GetDoubleValueAtLevel(199), 199.0, 199.0 * 1e-5);
    EXPECT_GT(exponential.GetDoubleValueAtLevel(300), 199.0);
}

TEST(IncrementalEquationTest, LineThroughTwoAnchorsContinuesBeyondBoth) {
    IncrementalEquation eq;
    eq.levelA = 10;
    eq.valueAtLevelA = 100;
    eq.levelB = 20;
    eq.valueAtLevelB = 200;
    // The slope is (200 - 100) / (20 - 10) = 10 per level, so level 5 lies five steps below the
    // first anchor: 100 - 50 = 50. Level -10 lies twenty steps below it and gives -100.
    EXPECT_EQ(eq.GetDoubleValueAtLevel(5), 50.0);
    EXPECT_EQ(eq.GetDoubleValueAtLevel(30), 300.0);
    EXPECT_EQ(eq.GetDoubleValueAtLevel(-10), -100.0);
    EXPECT_EQ(eq.GetFloatValueAtLevel(15), 150.0f);
    EXPECT_EQ(eq.GetIntValueAtLevel(30), 300);
    const BigAmount price = eq.GetBigAmountValueAtLevel(30);
    EXPECT_EQ(price.Coefficient(), 300.0);
    EXPECT_EQ(price.Magnitude(), 0);
}

TEST(IncrementalEquationTest, MaxAtLevelBHoldsTheValueAtLevelB) {
    for (GraphType type : {GraphType::Linear, GraphType::Exponential}) {
        IncrementalEquation eq(10.0, 5000.0, type);
        eq.levelB = 50;
        // Both values are read before the cap is switched on. The check that the curve would climb
        // past level 50 keeps the equalities below from passing on a flat curve.
        const double atB = eq.GetDoubleValueAtLevel(50);
        const double beyond = eq.GetDoubleValueAtLevel(80);
        EXPECT_GT(beyond, atB);
        eq.maxAtLevelB = true;
        EXPECT_EQ(eq.GetDoubleValueAtLevel(80), atB);
        EXPECT_EQ(eq.GetDoubleValueAtLevel(51), atB);
        EXPECT_LT(eq.GetDoubleValueAtLevel(49), atB);
        // No lower clamp.
        IncrementalEquation unclamped(10.0, 5000.0, type);
        unclamped.levelB = 50;
        EXPECT_EQ(eq.GetDoubleValueAtLevel(-5), unclamped.GetDoubleValueAtLevel(-5));
        // Below level 0 the curve keeps falling. With these anchors level -5 is about -489 on the
        // line and about 5.4 on the exponential, both under the 10 at level 0.
        EXPECT_LT(eq.GetDoubleValueAtLevel(-5), eq.GetDoubleValueAtLevel(0));
    }
}

// The growth is worked out in single precision; the double result is its widened factor.
TEST(IncrementalEquationTest, ExponentialGrowsInSinglePrecision) {
    IncrementalEquation eq(3.0, 3e6, GraphType::Exponential);
    // All arguments must stay float, since one double would make std::pow work in double and lose
    // the rounding this test pins down. The step is the 199th root of 3e6 / 3 = 1e6, and the value
    // at level 100 is 3 times that step to the 100th power.
    const float step = std::pow(1e6f, 1.0f / 199.0f);
    const float factor = std::pow(step, 100.0f);
    EXPECT_EQ(eq.GetDoubleValueAtLevel(100), 3.0 * static_cast<double>(factor));
    EXPECT_NE(eq.GetDoubleValueAtLevel(100), 3.0 * std::pow(std::pow(1e6, 1.0 / 199.0), 100.0));
    // levelA plays no part.
    eq.levelA = 40;
    EXPECT_EQ(eq.GetDoubleValueAtLevel(100), 3.0 * static_cast<double>(factor));
}

TEST(IncrementalEquationTest, ZeroValuesStandForOne) {
    // The constructor replaces a zero value by 1. A kept zero would make the growth ratio 0 / 0;
    // with ones the ratio is 1 and the curve stays at 1 on every level tried here.
    IncrementalEquation eq(0.0, 0.0, GraphType::Exponential);
    EXPECT_EQ(eq.valueAtLevelA, 1.0);
    EXPECT_EQ(eq.valueAtLevelB, 1.0);
    EXPECT_EQ(eq.levelA, 0);
    EXPECT_EQ(eq.levelB, 199);
    EXPECT_FALSE(eq.maxAtLevelB);
    for (int level : {0, 1, 50, 199, 1000}) EXPECT_EQ(eq.GetDoubleValueAtLevel(level), 1.0) << level;
}

struct RoundCase {
    double raw;
    int expected;
};

TEST(IncrementalEquationTest, IntRoundsToFloatThenUp) {
    // The value is rounded to the nearest float first, then up to a whole number, then held within
    // the int range. Rounding up moves negatives towards zero, so -3.7 gives -3.
    const RoundCase cases[] = {
        {3.2, 4},
        {10.5, 11},
        {10.0, 10},
        {10.0000001, 10},  // the same float as 10
        {10.000002, 11},   // a float above 10
        {-3.7, -3},
        {0.0, 0},
        {1e9 + 1.0, 1000000000},  // floats near 1e9 are 64 apart
        {3e9, INT_MAX},
        {2147483647.0, INT_MAX},  // rounds to the float 2^31
        {-3e9, INT_MIN},
        {-2147483648.0, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(Constant(c.raw).GetIntValueAtLevel(0), c.expected) << c.raw;
    // NaN has no defined conversion to int in C++, so the equation has to settle on a result
    // itself, and that result is 0.
    EXPECT_EQ(Constant(std::nan("")).GetIntValueAtLevel(0), 0);
}

TEST(IncrementalEquationTest, FactorPastFloatRangeIsInfiniteAndZeroAsAmount) {
    IncrementalEquation eq(1.0, 1e30, GraphType::Exponential);
    // With levelB at 1 the step is the whole ratio 1e30, so level 2 asks for 1e60. A double could
    // hold that, but the factor is a float, whose largest value is about 3.4e38, and it becomes
    // infinite.
    eq.levelB = 1;
    EXPECT_TRUE(std::isinf(eq.GetDoubleValueAtLevel(2)));
    EXPECT_TRUE(std::isinf(eq.GetFloatValueAtLevel(2)));
    EXPECT_EQ(eq.GetIntValueAtLevel(2), INT_MAX);
    const BigAmount a = eq.GetBigAmountValueAtLevel(2);
    EXPECT_EQ(a.Coefficient(), 0.0);
    EXPECT_EQ(a.Magnitude(), 0);
    // One level lower still fits.
    const BigAmount b = eq.GetBigAmountValueAtLevel(1);
    EXPECT_NEAR(b.Coefficient(), 1.0, 1e-6);
    // Each magnitude stands for a factor of 1000, so 1e30 is held as 1 with magnitude 10.
    EXPECT_EQ(b.Magnitude(), 10);
}

TEST(IncrementalEquationTest, UnknownTypeGivesZero) {
    // The cast makes a type that is neither shape. Every conversion must then give zero, even
    // though the anchors 5 and 500 are valid.
    IncrementalEquation eq(5.0, 500.0, static_cast<GraphType>(2));
    EXPECT_EQ(eq.GetDoubleValueAtLevel(10), 0.0);
    EXPECT_EQ(eq.GetFloatValueAtLevel(10), 0.0f);
    EXPECT_EQ(eq.GetIntValueAtLevel(10), 0);
    EXPECT_EQ(eq.GetBigAmountValueAtLevel(10).Coefficient(), 0.0);
    EXPECT_EQ(eq.GetBigAmountValueAtLevel(10).Magnitude(), 0);
}

}  // namespace
