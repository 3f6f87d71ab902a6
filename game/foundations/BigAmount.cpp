// Display of amounts, from fixed tables. Texts of up to 15 bytes, nearly all of them, are written
// piece by piece straight into the returned string's own storage: no allocation, and nothing
// is read back, which copying from a stack buffer would do through stores of other widths
// (stalls costing more than the formatting). Longer texts are built in a buffer and copied.
#include "game/foundations/BigAmount.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>

const BigAmount BigAmount::zero{};

void BigAmount::NormaliseOutOfRange() {
    if (coefficient == 0.0 || std::isinf(coefficient)) {
        coefficient = 0.0;
        magnitude = 0;
        return;
    }
    // Comparisons with NaN are false, so a NaN coefficient passes through unchanged.
    // At the ends of the magnitude range the amount is kept as it is rather than wrapping the
    // magnitude round (only a damaged save gets there).
    while (std::fabs(coefficient) < 0.01 && magnitude > std::numeric_limits<std::int32_t>::min()) {
        coefficient *= 1000.0;
        --magnitude;
    }
    while (std::fabs(coefficient) >= 1000.0 && magnitude < std::numeric_limits<std::int32_t>::max()) {
        coefficient /= 1000.0;
        ++magnitude;
    }
}

namespace {

constexpr int BUFFER_SIZE = 128;
constexpr int MAX_DECIMALS = 99;
constexpr int FAST_DECIMALS = 3;
constexpr std::uint64_t POWERS_OF_10[FAST_DECIMALS + 1] = {1, 10, 100, 1000};
constexpr int FIRST_LETTER_MAGNITUDE = 5;
constexpr int ALPHABET_SIZE = 26;
constexpr char ORDINAL_MARK[] = "\u1D57\u02B0";  // "ᵗʰ"
constexpr std::size_t ORDINAL_MARK_LENGTH = sizeof ORDINAL_MARK - 1;
// The largest coefficient below 1000: three numerals, cut, show it as "999".
const double LARGEST_SHOWN_COEFFICIENT = std::nextafter(1000.0, 0.0);

// Text pieces of fixed width, so that writing one is a copy of a few bytes and a length, with
// no branch on how many characters it has; the text being written always has room for the
// whole width.
//   NUMERALS[i]: the digits of i (0..999) left-aligned, their count in the last byte.
//   PADDED[i]:   i as three digits with leading zeros (copied from an offset, hence the width).
//   SUFFIXES[u]: the suffix of magnitude u for u < SUFFIX_TABLE_SIZE, its length in the last byte.
using Piece = std::array<char, 4>;
using WidePiece = std::array<char, 8>;
constexpr int SUFFIX_TABLE_SIZE = 1024;  // up to "ame"; larger magnitudes are worked out

constexpr int SuffixLetters(std::int64_t u, char* out) {
    if (u < FIRST_LETTER_MAGNITUDE) {
        constexpr const char* SHORT_SUFFIXES[] = {"", "K", "M", "B", "T"};
        int n = 0;
        for (const char* c = SHORT_SUFFIXES[u]; *c != '\0'; ++c) out[n++] = *c;
        return n;
    }
    // The spreadsheet column name of (u - 4) in lowercase: a..z, aa..zz, aaa, ...
    char reversed[16] = {};
    int n = 0;
    for (std::int64_t column = u - (FIRST_LETTER_MAGNITUDE - 1); column > 0; column /= ALPHABET_SIZE) {
        --column;
        reversed[n++] = static_cast<char>('a' + column % ALPHABET_SIZE);
    }
    for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
    return n;
}

constexpr std::array<Piece, 1000> NUMERALS = [] {
    std::array<Piece, 1000> t{};
    for (int i = 0; i < 1000; ++i) {
        const int n = i >= 100 ? 3 : (i >= 10 ? 2 : 1);
        int v = i;
        for (int d = n - 1; d >= 0; --d) {
            t[i][d] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        t[i][3] = static_cast<char>(n);
    }
    return t;
}();

constexpr std::array<WidePiece, 1000> PADDED = [] {
    std::array<WidePiece, 1000> t{};
    for (int i = 0; i < 1000; ++i) {
        t[i][0] = static_cast<char>('0' + i / 100);
        t[i][1] = static_cast<char>('0' + i / 10 % 10);
        t[i][2] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

constexpr std::array<WidePiece, SUFFIX_TABLE_SIZE> SUFFIXES = [] {
    std::array<WidePiece, SUFFIX_TABLE_SIZE> t{};
    for (int u = 0; u < SUFFIX_TABLE_SIZE; ++u) t[u][7] = static_cast<char>(SuffixLetters(u, t[u].data()));
    return t;
}();

// "F<n>" gives n decimals; everything else falls back to two, the fixed-point default.
int DecimalsOf(const char* format) {
    if (format == nullptr || (format[0] != 'F' && format[0] != 'f')) return 2;
    if (format[1] >= '0' && format[1] <= '9' && format[2] == '\0') return format[1] - '0';  // the usual
    if (format[1] == '\0') return 2;
    int n = 0;
    for (const char* c = format + 1; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return 2;
        n = n * 10 + (*c - '0');
        if (n > MAX_DECIMALS) return MAX_DECIMALS;
    }
    return n;
}

int WriteUnsigned(char* out, std::uint64_t v) {
    if (v < 1000) {
        std::memcpy(out, NUMERALS[v].data(), 4);
        return NUMERALS[v][3];
    }
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    return n;
}

// |v| * unit rounded to an integer as printf("%.*f") rounds in the C locale: the exact binary
// value to the nearest, exact ties to even. Done on the integer significand because snprintf
// costs more than everything else in a display put together. False for |v| >= 2^52 and for
// values that are not finite, which are left to snprintf.
inline bool RoundScaled(double v, std::uint64_t unit, std::uint64_t& rounded) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = significand * 2^exponent
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    if (exponent >= 0 || biased == 0x7FF) return false;
    // significand < 2^53 and the scale <= 10^3 < 2^10: no overflow.
    const std::uint64_t scaled = significand * unit;
    const int shift = -exponent;
    rounded = 0;
    if (shift < 64) {
        rounded = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        // Up past the half, and at the half when odd; worked out, not branched on: which way
        // a digit rounds is as good as random.
        const auto above = static_cast<std::uint64_t>(rest > half);
        const auto atHalf = static_cast<std::uint64_t>(rest == half);
        rounded += above | (atHalf & rounded & 1);
    }  // else scaled * 2^-shift < 2^63 * 2^-64 = 0.5, which rounds to 0
    return true;
}

// Same text as printf("%.*f"); long formats and large values go to snprintf.
int WriteFixed(char* out, double v, int decimals) {
    std::uint64_t rounded;
    if (decimals > FAST_DECIMALS || !RoundScaled(v, POWERS_OF_10[decimals], rounded)) {
        return std::snprintf(out, BUFFER_SIZE, "%.*f", decimals, v);
    }
    const std::uint64_t unit = POWERS_OF_10[decimals];
    int len = 0;
    if (std::signbit(v)) out[len++] = '-';
    len += WriteUnsigned(out + len, rounded / unit);
    if (decimals > 0) {
        out[len++] = '.';
        std::memcpy(out + len, PADDED[rounded % unit].data() + (FAST_DECIMALS - decimals), 4);
        len += decimals;
    }
    return len;
}

// Out of line, so that the common paths keep their registers.
[[gnu::noinline]] void AssignBufferedFixed(std::string& text, double v, int decimals) {
    char buffer[BUFFER_SIZE];
    text.assign(buffer, static_cast<std::size_t>(WriteFixed(buffer, v, decimals)));
}

[[gnu::noinline]] std::string BufferedFixedText(double v, int decimals) {
    std::string text;
    AssignBufferedFixed(text, v, decimals);
    return text;
}

// The longest text a std::string holds in its own storage.
constexpr std::size_t SHORT_TEXT = 15;

// WriteFixed's text for a fixed number of decimals, written in the string's own storage when
// the integer part is below a million: at most 1 + 6 + 1 + 3 bytes, written within 12.
template <int DECIMALS>
std::string FixedText(double v) {
    constexpr std::uint64_t UNIT = POWERS_OF_10[DECIMALS];
    std::string text(SHORT_TEXT, '\0');
    std::uint64_t rounded;
    if (!RoundScaled(v, UNIT, rounded) || rounded / UNIT >= 1'000'000) {
        AssignBufferedFixed(text, v, DECIMALS);
        return text;
    }
    const std::uint64_t whole = rounded / UNIT;
    char* out = text.data();
    out[0] = '-';
    std::size_t len = std::signbit(v) ? 1 : 0;
    if (whole < 1000) {
        std::memcpy(out + len, NUMERALS[whole].data(), 4);
        len += static_cast<std::size_t>(NUMERALS[whole][3]);
    } else {
        const Piece& thousands = NUMERALS[whole / 1000];
        std::memcpy(out + len, thousands.data(), 4);
        len += static_cast<std::size_t>(thousands[3]);
        std::memcpy(out + len, PADDED[whole % 1000].data(), 4);
        len += 3;
    }
    if constexpr (DECIMALS > 0) {
        out[len] = '.';
        std::memcpy(out + len + 1, PADDED[rounded % UNIT].data() + (FAST_DECIMALS - DECIMALS), 4);
        len += 1 + DECIMALS;
    }
    text.erase(len);
    return text;
}

std::string FixedText(double v, const char* format) {
    switch (const int decimals = DecimalsOf(format)) {
        case 0:
            return FixedText<0>(v);
        case 1:
            return FixedText<1>(v);
        case 2:
            return FixedText<2>(v);
        case 3:
            return FixedText<3>(v);
        default:
            return BufferedFixedText(v, decimals);
    }
}

// Three numerals, cut: the integer part, then as many fraction digits as it leaves room for,
// and the suffix. |coefficient| < 1000, so the integer part has one to three digits.
struct Numerals {
    bool negative;
    std::size_t whole;     // |integer part|
    std::size_t digits;    // of the integer part
    std::size_t fraction;  // the cut fraction digits as a number, 0 for none
    // '.' and the fraction digits.
    [[nodiscard]] std::size_t FractionLength() const { return 1 + FAST_DECIMALS - digits; }
};

Numerals ThreeNumerals(double coefficient) {
    // Truncation through int is std::trunc here, bar the sign of a zero integer part, which the
    // subtraction does not see.
    const int i = static_cast<int>(coefficient);
    const double fraction = coefficient - static_cast<double>(i);
    const auto whole = static_cast<std::size_t>(i < 0 ? -i : i);
    // Both cuts are worked out, then the one with room is picked: the multiplications need not
    // wait for the digit count. No fraction digits (three integer digits) gives a cut of 0, as
    // no room does.
    const int tenths = static_cast<int>(fraction * 10.0);
    const int hundredths = static_cast<int>(fraction * 100.0);
    const std::size_t digits =
        1 + static_cast<std::size_t>(whole >= 10) + static_cast<std::size_t>(whole >= 100);
    const int cut = digits == 3 ? 0 : (digits == 2 ? tenths : hundredths);
    return {i < 0, whole, digits, static_cast<std::size_t>(cut < 0 ? -cut : cut)};
}

// Suffixes past the table can be long; those texts are built in a buffer. Out of line, so
// that the common path keeps its registers.
[[gnu::noinline]] void AssignLongSuffixed(std::string& text, double coefficient, std::int32_t magnitude,
                                          std::int64_t u) {
    const Numerals n = ThreeNumerals(coefficient);
    char buffer[BUFFER_SIZE];
    std::size_t len = 0;
    if (n.negative) buffer[len++] = '-';
    std::memcpy(buffer + len, NUMERALS[n.whole].data(), 4);
    len += n.digits;
    if (n.fraction != 0) {
        buffer[len] = '.';
        std::memcpy(buffer + len + 1, PADDED[n.fraction].data() + n.digits, 4);
        len += n.FractionLength();
    }
    len += static_cast<std::size_t>(SuffixLetters(u, buffer + len));
    if (magnitude < 0) {
        std::memcpy(buffer + len, ORDINAL_MARK, ORDINAL_MARK_LENGTH);
        len += ORDINAL_MARK_LENGTH;
    }
    text.assign(buffer, len);
}

// One string object is returned on every path, so that it is built in place of the result,
// not moved (a copy of its bytes).
std::string SuffixedText(double coefficient, std::int32_t magnitude, std::int64_t u) {
    std::string text(SHORT_TEXT, '\0');
    if (u >= SUFFIX_TABLE_SIZE) {
        AssignLongSuffixed(text, coefficient, magnitude, u);
        return text;
    }
    const Numerals n = ThreeNumerals(coefficient);
    // Every piece is copied at its full width; the next one, or the final length, covers what
    // lies past its text. At most 1 + 4 + 3 + 5 bytes, written within 13. Negative coefficients
    // and magnitudes are rare, and the tests for them well predicted.
    char* out = text.data();
    std::size_t len = 0;
    if (n.negative) out[len++] = '-';
    std::memcpy(out + len, NUMERALS[n.whole].data(), 4);
    len += n.digits;
    if (n.fraction != 0) {
        out[len] = '.';
        std::memcpy(out + len + 1, PADDED[n.fraction].data() + n.digits, 4);
        len += n.FractionLength();
    }
    std::memcpy(out + len, SUFFIXES[u].data(), 8);
    len += static_cast<std::size_t>(SUFFIXES[u][7]);
    if (magnitude < 0) {
        std::memcpy(out + len, ORDINAL_MARK, ORDINAL_MARK_LENGTH);
        len += ORDINAL_MARK_LENGTH;
    }
    text.erase(len);
    return text;
}

}  // namespace

std::string BigAmount::ToString(const char* format) const {
    if (std::isnan(coefficient)) return "NaN";
    const std::int64_t u = magnitude < 0 ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    if (u == 0) return FixedText(coefficient, format);
    if (u == 1 && coefficient < 1.0) return FixedText(coefficient * 1000.0, format);
    // Only at the top of the magnitude range can a coefficient stay at 1000 or more (nothing is
    // left to carry into); it shows as the largest amount the suffix can carry, whatever sign.
    if (std::fabs(coefficient) >= 1000.0)
        return SuffixedText(std::copysign(LARGEST_SHOWN_COEFFICIENT, coefficient), magnitude, u);
    return SuffixedText(coefficient, magnitude, u);
}
