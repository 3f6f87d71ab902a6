// Money: a signed coefficient times a power of a thousand, so balances far beyond a double's
// exact integers stay cheap to add and compare, and show with short suffixes (K, M, ... aa).
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

class BigAmount {
public:
    // Every non-zero amount is kept with 0.01 <= |coefficient| < 1000. The form is not unique:
    // a coefficient already in that range is never moved, so 500 may be (500, 0) or (0.5, 1), and
    // the display follows whichever form the producing operation gave.
    constexpr BigAmount() = default;
    explicit BigAmount(double value) : BigAmount(value, 0) {}
    BigAmount(double coefficient, std::int32_t magnitude) : coefficient(coefficient), magnitude(magnitude) {
        Normalise();
    }

    [[nodiscard]] static constexpr BigAmount Zero() { return {}; }
    static const BigAmount zero;

    [[nodiscard]] double Coefficient() const { return coefficient; }
    // Number of factors of 1000.
    [[nodiscard]] std::int32_t Magnitude() const { return magnitude; }

    // Amounts 16 or more magnitudes apart: the smaller one is below the larger's precision
    // and is dropped outright.
    friend BigAmount operator+(BigAmount a, BigAmount b) { return Combine(a, b, 1.0); }
    friend BigAmount operator-(BigAmount a, BigAmount b) { return Combine(a, b, -1.0); }
    friend BigAmount operator*(BigAmount a, double factor) {
        return BigAmount(a.coefficient * factor, a.magnitude);
    }

    // Numeric order, whatever form each side is held in. A NaN is level with everything.
    friend bool operator>=(BigAmount a, BigAmount b) {
        double ac, bc;
        Level(a, b, ac, bc);
        return !(ac < bc);
    }
    friend bool operator<(BigAmount a, BigAmount b) {
        double ac, bc;
        Level(a, b, ac, bc);
        return ac < bc;
    }
    friend bool operator>(BigAmount a, BigAmount b) {
        double ac, bc;
        Level(a, b, ac, bc);
        return ac > bc;
    }
    friend bool operator<=(BigAmount a, BigAmount b) {
        double ac, bc;
        Level(a, b, ac, bc);
        return !(ac > bc);
    }
    // Same magnitude and the same coefficient to three decimals (cut, not rounded). This is
    // not numeric equality: (500, 0) and (0.5, 1) compare neither smaller nor greater, yet
    // are not equal.
    friend bool operator==(BigAmount a, BigAmount b) {
        return a.magnitude == b.magnitude &&
               std::trunc(a.coefficient * 1000.0) == std::trunc(b.coefficient * 1000.0);
    }

    // -1, 0 or +1 as a is smaller than, level with or greater than b.
    [[nodiscard]] static int Compare(BigAmount a, BigAmount b);

    // Display text. Magnitude 0 is written fixed-point with the decimals of the format ("F1",
    // "F2"; any "F<n>" works, anything else means two), and so is magnitude +-1 with a
    // coefficient below 1, as coefficient x 1000 ("500.00" for (0.5, 1)). Everything else is
    // three numerals, cut, and the suffix: "1.50K", "12.3M", "999B", "2a", "1aa", "5Kᵗʰ".
    // At the ends of the magnitude range, where an amount cannot be normalised (a damaged save,
    // or sums there), the text stays within the tables: a coefficient of 1000 or more shows as
    // "999" with the top suffix, one below 0.01 as "0" with the bottom one.
    [[nodiscard]] std::string ToString(const char* format) const;

private:
    static constexpr int DROP_DISTANCE = 16;
    // 1000^0 .. 1000^15, then the stand-in for "too far apart to matter" used by comparison.
    static constexpr double SCALES[DROP_DISTANCE + 1] = {1e0,
                                                         1e3,
                                                         1e6,
                                                         1e9,
                                                         1e12,
                                                         1e15,
                                                         1e18,
                                                         1e21,
                                                         1e24,
                                                         1e27,
                                                         1e30,
                                                         1e33,
                                                         1e36,
                                                         1e39,
                                                         1e42,
                                                         1e45,
                                                         std::numeric_limits<double>::max()};

    // Inline because nearly every result is already in range; the loops live out of line.
    void Normalise() {
        const double size = std::fabs(coefficient);
        if (size >= 0.01 && size < 1000.0) return;
        NormaliseOutOfRange();
    }
    void NormaliseOutOfRange();

    // Both coefficients on the scale of the larger magnitude. Past the drop distance the
    // scale is the largest finite double: with |coefficient| in [0.01, 1000) the scaled side
    // then lies beyond any coefficient of the other, with its own sign, and zero stays zero.
    // The sign tests of a comparison follow from that, and need no code of their own.
    static void Level(BigAmount a, BigAmount b, double& ac, double& bc) {
        const std::int64_t d = std::int64_t{a.magnitude} - b.magnitude;
        const std::int64_t k = d < 0 ? -d : d;
        const double scale = SCALES[k < DROP_DISTANCE ? k : DROP_DISTANCE];
        ac = a.coefficient * (d > 0 ? scale : 1.0);
        bc = b.coefficient * (d < 0 ? scale : 1.0);
    }

    // The smaller-magnitude operand is divided down to the larger one's magnitude, or dropped
    // from 16 magnitudes apart. A dropped operand leaves the other as it is held, already in
    // normal form; a zero is the only amount whose sign may flip, and adding 0.0 turns -0 into
    // the +0 that a zero is held with, leaving every other coefficient, NaN included, unchanged.
    static BigAmount Combine(BigAmount a, BigAmount b, double sign) {
        const std::int64_t d = std::int64_t{a.magnitude} - b.magnitude;
        if (d == 0) return BigAmount(a.coefficient + sign * b.coefficient, a.magnitude);
        if (d > 0) {
            if (d >= DROP_DISTANCE) return a;
            return BigAmount(a.coefficient + sign * (b.coefficient / SCALES[d]), a.magnitude);
        }
        if (-d >= DROP_DISTANCE) return BigAmount(Held{}, sign * b.coefficient + 0.0, b.magnitude);
        return BigAmount(a.coefficient / SCALES[-d] + sign * b.coefficient, b.magnitude);
    }

    // An amount already in normal form; nothing to check.
    struct Held {};
    BigAmount(Held, double coefficient, std::int32_t magnitude)
        : coefficient(coefficient), magnitude(magnitude) {}

    double coefficient = 0.0;
    std::int32_t magnitude = 0;
};

inline int BigAmount::Compare(BigAmount a, BigAmount b) {
    double ac, bc;
    Level(a, b, ac, bc);
    return static_cast<int>(ac > bc) - static_cast<int>(ac < bc);
}
