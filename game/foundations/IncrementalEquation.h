// A designer-set level curve through two points, straight or geometric, read for an integer
// level as whichever number type the caller needs (prices as BigAmount, speeds as float, ...).
#pragma once
#include <cstdint>

#include "game/foundations/BigAmount.h"

namespace Marrowfen::Tools::MoreMaths {

class IncrementalEquation {
public:
    // Stored as a 32-bit int; a number other than these two makes every evaluation zero.
    enum class GraphType : std::int32_t { Linear = 0, Exponential = 1 };

    IncrementalEquation() = default;
    explicit IncrementalEquation(GraphType equationType) : equationType(equationType) {}
    // Values at the first and the two-hundredth level (curve levels 0 and 199); an exact zero
    // stands for 1, since a geometric curve cannot start or end at zero.
    IncrementalEquation(double valueAtLevel1, double valueAtLevel200, GraphType equationType)
        : equationType(equationType),
          valueAtLevelA(valueAtLevel1 == 0.0 ? 1.0 : valueAtLevel1),
          valueAtLevelB(valueAtLevel200 == 0.0 ? 1.0 : valueAtLevel200) {}

    // Levels count from 0. Negative levels are evaluated as they are (no lower clamp).
    [[nodiscard]] double GetDoubleValueAtLevel(int level) const { return RawValue(level); }
    [[nodiscard]] float GetFloatValueAtLevel(int level) const { return static_cast<float>(RawValue(level)); }
    // Rounded to single precision first, then up to a whole number: 10.5 gives 11, while
    // 10.0000001 gives 10. Values past the int range saturate; NaN gives 0.
    [[nodiscard]] int GetIntValueAtLevel(int level) const;
    // An infinite value gives zero (the amount's normal form).
    [[nodiscard]] BigAmount GetBigAmountValueAtLevel(int level) const { return BigAmount(RawValue(level)); }

    GraphType equationType = GraphType::Linear;
    // Value at levelA for a line, at level 0 for a geometric curve.
    double valueAtLevelA = 1.0;
    double valueAtLevelB = 199.0;
    // Used by the line only.
    std::int32_t levelA = 0;
    std::int32_t levelB = 199;
    // Levels above levelB are evaluated at levelB.
    bool maxAtLevelB = false;

private:
    [[nodiscard]] double RawValue(int level) const;
    // The line through two points: its slope, then its value at x = 0.
    [[nodiscard]] static double Slope(double x1, double x2, double y1, double y2);
    [[nodiscard]] static double Intercept(double x, double y, double slope);
};

}  // namespace Marrowfen::Tools::MoreMaths
