// Curve evaluation. The geometric curve is computed in single precision on purpose: saved
// prices and thresholds were tuned against exactly these numbers.
#include "game/foundations/IncrementalEquation.h"

#include <climits>
#include <cmath>

// Keep each product rounded on its own, as written, wherever the target has fused multiply-add.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace Marrowfen::Tools::MoreMaths {

double IncrementalEquation::Slope(double x1, double x2, double y1, double y2) {
    return (y2 - y1) / (x2 - x1);
}

double IncrementalEquation::Intercept(double x, double y, double slope) { return y - x * slope; }

double IncrementalEquation::RawValue(int level) const {
    if (maxAtLevelB && level > levelB) level = levelB;
    switch (equationType) {
        case GraphType::Linear: {
            const double slope = Slope(levelA, levelB, valueAtLevelA, valueAtLevelB);
            const double intercept = Intercept(levelA, valueAtLevelA, slope);
            return intercept + slope * level;
        }
        case GraphType::Exponential: {
            const float ratio = static_cast<float>(valueAtLevelB) / static_cast<float>(valueAtLevelA);
            const float step = std::pow(ratio, 1.0f / static_cast<float>(levelB));
            const float factor = std::pow(step, static_cast<float>(level));
            return valueAtLevelA * static_cast<double>(factor);
        }
    }
    return 0.0;
}

int IncrementalEquation::GetIntValueAtLevel(int level) const {
    const float up = std::ceil(static_cast<float>(RawValue(level)));
    if (std::isnan(up)) return 0;
    // 2^31 is exact in float; every float below it converts without overflow.
    if (up >= 2147483648.0f) return INT_MAX;
    if (up <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(up);
}

}  // namespace Marrowfen::Tools::MoreMaths
