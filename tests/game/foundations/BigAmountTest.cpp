// Value model, arithmetic, order and display of amounts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "game/foundations/AmountPrinting.h"
#include "game/foundations/BigAmount.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

void ExpectHeld(const BigAmount& a, double coefficient, int magnitude) {
    EXPECT_DOUBLE_EQ(a.Coefficient(), coefficient) << "magnitude " << a.Magnitude();
    EXPECT_EQ(a.Magnitude(), magnitude) << "coefficient " << a.Coefficient();
}

struct FormCase {
    double coefficient;
    int magnitude;
    double heldCoefficient;
    int heldMagnitude;
};

TEST(BigAmountTest, ConstructionNormalises) {
    const FormCase cases[] = {
        {0.0, 0, 0.0, 0},
        {-0.0, 0, 0.0, 0},
        {0.0, 7, 0.0, 0},
        {INF, 3, 0.0, 0},
        {-INF, -3, 0.0, 0},
        {999.0, 0, 999.0, 0},
        {1000.0, 0, 1.0, 1},
        {1e6, 0, 1.0, 2},
        {12345.0, 2, 12.345, 3},
        {-1.5e9, 0, -1.5, 3},
        {0.01, 0, 0.01, 0},
        {0.005, 0, 5.0, -1},
        {-0.000002, 0, -2.0, -2},
        {0.5, 2, 0.5, 2},
        {999.999, 0, 999.999, 0},
        {1e93, 0, 1.0, 31},
        {1e-300, 0, 1.0, -100},
        {1.0, INT_MAX, 1.0, INT_MAX},
        // No room to normalise at the ends of the magnitude range: kept as it is.
        {5000.0, INT_MAX, 5000.0, INT_MAX},
        {0.001, INT_MIN, 0.001, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.coefficient << ", " << c.magnitude << ")");
        const BigAmount a(c.coefficient, c.magnitude);
        ExpectHeld(a, c.heldCoefficient, c.heldMagnitude);
        if (c.heldCoefficient == 0.0) {
            EXPECT_FALSE(std::signbit(a.Coefficient()));
        }
    }
    ExpectHeld(BigAmount(1000.0), 1.0, 1);
    ExpectHeld(BigAmount::Zero(), 0.0, 0);
    ExpectHeld(BigAmount::zero, 0.0, 0);
    ExpectHeld(BigAmount(), 0.0, 0);
}

TEST(BigAmountTest, NanCoefficientIsLeftAsItIs) {
    const BigAmount a(NOT_A_NUMBER, 3);
    EXPECT_TRUE(std::isnan(a.Coefficient()));
    EXPECT_EQ(a.Magnitude(), 3);
}

TEST(BigAmountTest, SubtractionKeepsTheFormOfTheLargerMagnitude) {
    // The result stays at the larger magnitude when its coefficient lands in [0.01, 1000).
    ExpectHeld(BigAmount(1000.0) - BigAmount(500.0), 0.5, 1);
    ExpectHeld(BigAmount(1e6) - BigAmount(500000.0), 0.5, 2);
    ExpectHeld(BigAmount(500000.0), 500.0, 1);
    ExpectHeld(BigAmount(500.0) - BigAmount(1000.0), -0.5, 1);
    // Below 0.01 it steps down.
    ExpectHeld(BigAmount(1.0, 1) - BigAmount(996.09375), 3.90625, 0);
    ExpectHeld(BigAmount(1000.0) - BigAmount(1000.0), 0.0, 0);
    ExpectHeld(BigAmount(2.5, 40) - BigAmount(2.5, 40), 0.0, 0);
    ExpectHeld(BigAmount(7.0) * -1.0, -7.0, 0);
    ExpectHeld(BigAmount(999.0, 2) * 2.0, 1.998, 3);
    ExpectHeld(BigAmount(3.0, 2) * 0.0, 0.0, 0);
}

// The smaller operand counts while the two are less than 16 magnitudes apart and is dropped
// from 16 on. Double precision hides it long before that, so a NaN makes the cut visible.
TEST(BigAmountTest, AdditionAcrossSixteenMagnitudes) {
    for (int d = 0; d <= 20; ++d) {
        SCOPED_TRACE(testing::Message() << "distance " << d);
        const BigAmount big(1.0, d);
        const BigAmount small(1.0, 0);
        const BigAmount sums[] = {big + small, small + big};
        for (const BigAmount& s : sums) {
            EXPECT_EQ(s.Magnitude(), d == 0 ? 0 : d);
            if (d == 0) {
                EXPECT_EQ(s.Coefficient(), 2.0);
            } else if (d <= 5) {
                EXPECT_DOUBLE_EQ(s.Coefficient(), 1.0 + std::pow(1000.0, -d));
                EXPECT_GT(s.Coefficient(), 1.0);
            } else {
                EXPECT_EQ(s.Coefficient(), 1.0);
            }
        }
        EXPECT_EQ((big - small).Magnitude(), d == 0 ? 0 : d);
        ExpectHeld(small - big, d == 0 ? 0.0 : -(1.0 - (d < 16 ? std::pow(1000.0, -d) : 0.0)),
                   d == 0 ? 0 : d);

        const BigAmount poisoned(NOT_A_NUMBER, 0);
        if (d == 0) continue;
        EXPECT_EQ(std::isnan((big + poisoned).Coefficient()), d < 16);
        EXPECT_EQ(std::isnan((poisoned + big).Coefficient()), d < 16);
        EXPECT_EQ(std::isnan((poisoned - big).Coefficient()), d < 16);
    }
    ExpectHeld(BigAmount(1.0, 0) - BigAmount(2.0, 20), -2.0, 20);
    ExpectHeld(BigAmount(3.0, 20) - BigAmount(2.0, 0), 3.0, 20);
    ExpectHeld(BigAmount(3.0, -20) + BigAmount(2.0, 0), 2.0, 0);
    // A dropped operand leaves the other as held; taking zero from a tiny amount gives the
    // zero held as +0, not -0.
    const BigAmount zeroLeft = BigAmount(3.0, -20) - BigAmount::zero;
    ExpectHeld(zeroLeft, 0.0, 0);
    EXPECT_FALSE(std::signbit(zeroLeft.Coefficient()));
}

TEST(BigAmountTest, EqualityComparesMagnitudeAndThreeDecimalsCut) {
    EXPECT_TRUE(BigAmount(2.5, 1) == BigAmount(2.5004, 1));
    EXPECT_TRUE(BigAmount(-1.0005, 1) == BigAmount(-1.0001, 1));
    EXPECT_TRUE(BigAmount::zero == BigAmount(0.0, 9));
    EXPECT_FALSE(BigAmount(2.5, 1) == BigAmount(2.502, 1));
    EXPECT_FALSE(BigAmount(2.5, 1) == BigAmount(2.5, 2));
    EXPECT_TRUE(BigAmount(2.5, 1) != BigAmount(2.5, 2));
    // Numerically level, held in two forms: neither smaller nor greater, yet not equal.
    const BigAmount a(500.0, 0);
    const BigAmount b(0.5, 1);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a >= b && b >= a);
}

struct OrderCase {
    BigAmount a;
    BigAmount b;
    int expected;
};

TEST(BigAmountTest, ComparisonIsNumeric) {
    const OrderCase cases[] = {
        {BigAmount(1.0, 1), BigAmount(999.0, 0), 1},    {BigAmount(500.0, 0), BigAmount(0.5, 1), 0},
        {BigAmount(1.0, 16), BigAmount(999.0, 0), 1},   {BigAmount(1.0, 17), BigAmount(1.0, 40), -1},
        {BigAmount(1.0, 20), BigAmount(2.0, 20), -1},   {BigAmount(2.0, 3), BigAmount(2.0, 3), 0},
        {BigAmount::zero, BigAmount::zero, 0},          {BigAmount(1.0, -1), BigAmount::zero, 1},
        {BigAmount::zero, BigAmount(1.0, -20), -1},     {BigAmount::zero, BigAmount(-1.0, 20), 1},
        {BigAmount(-5.0, 0), BigAmount(3.0, 0), -1},    {BigAmount(-5.0, 3), BigAmount(3.0, -3), -1},
        {BigAmount(-1.0, 2), BigAmount(-1.0, 0), -1},   {BigAmount(-1.0, 20), BigAmount(-1.0, 0), -1},
        {BigAmount(-1.0, 0), BigAmount(-1.0, -20), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.a) << " vs " << testing::PrintToString(c.b));
        EXPECT_EQ(BigAmount::Compare(c.a, c.b), c.expected);
        EXPECT_EQ(BigAmount::Compare(c.b, c.a), -c.expected);
        EXPECT_EQ(c.a >= c.b, c.expected >= 0);
        EXPECT_EQ(c.a < c.b, c.expected < 0);
        EXPECT_EQ(c.a > c.b, c.expected > 0);
        EXPECT_EQ(c.a <= c.b, c.expected <= 0);
    }
}

struct DisplayCase {
    BigAmount value;
    const char* f1;
    const char* f2;
};

TEST(BigAmountTest, DisplayText) {
    const DisplayCase cases[] = {
        {BigAmount(0.0), "0.0", "0.00"},
        {BigAmount(7.5), "7.5", "7.50"},
        {BigAmount(999.0), "999.0", "999.00"},
        {BigAmount(999.999), "1000.0", "1000.00"},
        {BigAmount(-7.25), "-7.2", "-7.25"},
        {BigAmount(1000.0), "1K", "1K"},
        {BigAmount(1500.0), "1.50K", "1.50K"},
        {BigAmount(2000.0), "2K", "2K"},
        {BigAmount(2010.0), "2K", "2K"},  // 2.01 is held as 2.00999...
        {BigAmount(1005.0), "1K", "1K"},
        {BigAmount(12345.0), "12.3K", "12.3K"},
        {BigAmount(12399.0), "12.3K", "12.3K"},
        {BigAmount(999999.0), "999K", "999K"},
        {BigAmount(500000.0), "500K", "500K"},
        {BigAmount(1050000.0), "1.05M", "1.05M"},
        {BigAmount(2500000.0), "2.50M", "2.50M"},
        {BigAmount(7e9), "7B", "7B"},
        {BigAmount(4.2e12), "4.20T", "4.20T"},
        {BigAmount(1e15), "1a", "1a"},
        {BigAmount(1e93), "1aa", "1aa"},
        {BigAmount(1000.0) - BigAmount(500.0), "500.0", "500.00"},
        {BigAmount(1e6) - BigAmount(500000.0), "0.50M", "0.50M"},
        {BigAmount(-1.5e9), "-1.50B", "-1.50B"},
        {BigAmount(-12.5, 2), "-12.5M", "-12.5M"},
        {BigAmount(-999.5, 1), "-999500.0", "-999500.00"},
        {BigAmount(0.05, 3), "0.05B", "0.05B"},
        // Letters: the spreadsheet column of (magnitude - 4).
        {BigAmount(1.0, 30), "1z", "1z"},
        {BigAmount(1.0, 31), "1aa", "1aa"},
        {BigAmount(1.0, 56), "1az", "1az"},
        {BigAmount(1.0, 57), "1ba", "1ba"},
        {BigAmount(1.0, 706), "1zz", "1zz"},
        {BigAmount(1.0, 707), "1aaa", "1aaa"},
        {BigAmount(1.0, 1023), "1ame", "1ame"},  // the last tabulated suffix
        {BigAmount(1.0, 1024), "1amf", "1amf"},  // the first one worked out
        {BigAmount(2.5, INT_MAX), "2.50fxshrxs", "2.50fxshrxs"},
        // Negative magnitudes: the same suffix, marked as an ordinal.
        {BigAmount(5.0, -1), "5Kᵗʰ", "5Kᵗʰ"},
        {BigAmount(1.5, -6), "1.50bᵗʰ", "1.50bᵗʰ"},
        {BigAmount(1.0, -31), "1aaᵗʰ", "1aaᵗʰ"},
        {BigAmount(1.0, INT_MIN), "1fxshrxtᵗʰ", "1fxshrxtᵗʰ"},
        {BigAmount(0.005), "5Kᵗʰ", "5Kᵗʰ"},
        // One magnitude from zero with a coefficient below 1 is written as coefficient x 1000
        // without a suffix, in either direction.
        {BigAmount(0.5, -1), "500.0", "500.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(c.value.ToString("F1"), c.f1);
        EXPECT_EQ(c.value.ToString("F2"), c.f2);
    }
    EXPECT_EQ(BigAmount(NOT_A_NUMBER, 2).ToString("F2"), "NaN");
}

// At the ends of the magnitude range nothing is left to carry into, so a damaged save or a sum
// there leaves the coefficient out of its normal range. The text stays within the digit and
// suffix tables (read past them before), showing the largest or smallest showable amount, and
// the order stays numeric.
TEST(BigAmountTest, EndsOfTheMagnitudeRange) {
    const BigAmount top(999.0, INT_MAX);
    const DisplayCase cases[] = {
        {BigAmount(1000.0, INT_MAX), "999fxshrxs", "999fxshrxs"},
        {BigAmount(5000.0, INT_MAX), "999fxshrxs", "999fxshrxs"},
        {BigAmount(-1000.0, INT_MAX), "-999fxshrxs", "-999fxshrxs"},
        {BigAmount(1e300, INT_MAX), "999fxshrxs", "999fxshrxs"},
        {BigAmount(-1e300, INT_MAX), "-999fxshrxs", "-999fxshrxs"},
        {top + top, "999fxshrxs", "999fxshrxs"},
        {top + top + top + top, "999fxshrxs", "999fxshrxs"},
        {BigAmount(-999.0, INT_MAX) - top, "-999fxshrxs", "-999fxshrxs"},
        {top, "999fxshrxs", "999fxshrxs"},
        {BigAmount(0.001, INT_MIN), "0fxshrxtᵗʰ", "0fxshrxtᵗʰ"},
        {BigAmount(-0.001, INT_MIN), "0fxshrxtᵗʰ", "0fxshrxtᵗʰ"},
        {BigAmount(1e-300, INT_MIN), "0fxshrxtᵗʰ", "0fxshrxtᵗʰ"},
        {BigAmount(0.05, INT_MIN), "0.05fxshrxtᵗʰ", "0.05fxshrxtᵗʰ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(c.value.ToString("F1"), c.f1);
        EXPECT_EQ(c.value.ToString("F2"), c.f2);
    }
    EXPECT_GT(top + top, top);
    EXPECT_LT(BigAmount(-5000.0, INT_MAX), BigAmount(-999.0, INT_MAX));
    EXPECT_GT(BigAmount(0.001, INT_MIN), BigAmount::zero);
}

// The fixed-point text is hand-rolled for speed; it must agree with printf to the last digit,
// halves included.
TEST(BigAmountTest, FixedPointTextMatchesPrintf) {
    std::mt19937_64 rng(20261223);
    std::uniform_real_distribution<double> below1000(-999.999, 999.999);
    std::uniform_real_distribution<double> belowOne(-999.0, 0.999);
    const char* formats[] = {"F0", "F1", "F2", "F3", "F6"};
    auto expectPrintf = [&](const BigAmount& a, double shown) {
        for (int d = 0; d < 5; ++d) {
            const int decimals = formats[d][1] - '0';
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, shown);
            ASSERT_EQ(a.ToString(formats[d]), expected) << testing::PrintToString(a);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const double v = below1000(rng);
        if (std::fabs(v) < 0.01) continue;
        expectPrintf(BigAmount(v), v);
        const double c = belowOne(rng);
        if (std::fabs(c) < 0.01) continue;
        expectPrintf(BigAmount(c, 1), c * 1000.0);
    }
    // Rounded up to a million and more, at one magnitude from zero.
    for (double c : {-999.9996, -999.99995, -999.9999999, -999.9994}) {
        expectPrintf(BigAmount(c, 1), c * 1000.0);
    }
    // Exact halves in binary: printf rounds these to even.
    for (double v : {0.125, 0.375, 0.25, 0.75, 2.5, 3.5, 0.0625, 1.0625, -0.125, -2.5, 999.5, 0.5, -0.5}) {
        expectPrintf(BigAmount(v), v);
    }
}

TEST(BigAmountTest, FormatOtherThanFixedPointFallsBackToTwoDecimals) {
    const BigAmount a(7.5);
    EXPECT_EQ(a.ToString("F"), "7.50");
    EXPECT_EQ(a.ToString("N"), "7.50");
    EXPECT_EQ(a.ToString(nullptr), "7.50");
    EXPECT_EQ(a.ToString("f1"), "7.5");
}

}  // namespace
