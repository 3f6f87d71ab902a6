// Display of amounts. Built in a stack buffer from fixed tables; the only allocation is the
// returned text, and short texts fit the string's own storage.
#include "game/foundations/BigAmount.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

const BigAmount BigAmount::zero{};

void BigAmount::NormaliseOutOfRange() {
    if (coefficient == 0.0 || std::isinf(coefficient)) {
        coefficient = 0.0;
        magnitude = 0;
        return;
    }
    // Comparisons with NaN are false, so a NaN coefficient passes through unchanged.
    while (std::fabs(coefficient) < 0.01) {
        coefficient *= 1000.0;
        --magnitude;
    }
    while (std::fabs(coefficient) >= 1000.0) {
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
constexpr int ORDINAL_MARK_LENGTH = sizeof ORDINAL_MARK - 1;

// Text pieces of fixed width, so that writing one is a copy of a few bytes and a length, with
// no branch on how many characters it has; the buffer always has room for the whole width.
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

// Same text as printf("%.*f") in the C locale: the exact binary value rounded to the nearest
// decimal, exact ties to even. Done on the integer significand because snprintf costs more
// than everything else in a display put together. Large values and long formats use snprintf.
int WriteFixed(char* out, double v, int decimals) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const bool negative = (bits >> 63) != 0;
    // value = significand * 2^exponent
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    if (decimals > FAST_DECIMALS || exponent >= 0 || biased == 0x7FF) {
        return std::snprintf(out, BUFFER_SIZE, "%.*f", decimals, v);
    }
    // significand < 2^53 and the scale <= 10^3 < 2^10: no overflow.
    const std::uint64_t unit = POWERS_OF_10[decimals];
    const std::uint64_t scaled = significand * unit;
    const int shift = -exponent;
    std::uint64_t rounded = 0;
    if (shift < 64) {
        rounded = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
    }  // else scaled * 2^-shift < 2^63 * 2^-64 = 0.5, which rounds to 0
    int len = 0;
    if (negative) out[len++] = '-';
    len += WriteUnsigned(out + len, rounded / unit);
    if (decimals > 0) {
        out[len++] = '.';
        std::memcpy(out + len, PADDED[rounded % unit].data() + (FAST_DECIMALS - decimals), 4);
        len += decimals;
    }
    return len;
}

int WriteSuffix(char* out, std::int64_t u) {
    if (u < SUFFIX_TABLE_SIZE) {
        std::memcpy(out, SUFFIXES[u].data(), 8);
        return SUFFIXES[u][7];
    }
    return SuffixLetters(u, out);
}

}  // namespace

std::string BigAmount::ToString(const char* format) const {
    if (std::isnan(coefficient)) return "NaN";
    char buffer[BUFFER_SIZE];
    const std::int64_t u = magnitude < 0 ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    if (u == 0)
        return std::string(buffer, static_cast<size_t>(WriteFixed(buffer, coefficient, DecimalsOf(format))));
    if (u == 1 && coefficient < 1.0) {
        return std::string(buffer,
                           static_cast<size_t>(WriteFixed(buffer, coefficient * 1000.0, DecimalsOf(format))));
    }

    // Three numerals, cut: the integer part, then as many fraction digits as it leaves room for.
    // |coefficient| < 1000 here, so the integer part has one to three digits.
    int len = 0;
    const double whole = std::trunc(coefficient);
    const int i = static_cast<int>(whole);
    if (i < 0) buffer[len++] = '-';
    const int digits = WriteUnsigned(buffer + len, static_cast<std::uint64_t>(i < 0 ? -i : i));
    len += digits;
    if (digits < 3) {
        const int places = 3 - digits;
        const double cut = std::trunc((coefficient - whole) * static_cast<double>(POWERS_OF_10[places]));
        const auto f = static_cast<std::size_t>(std::fabs(cut));
        if (f != 0) {
            buffer[len++] = '.';
            std::memcpy(buffer + len, PADDED[f].data() + (FAST_DECIMALS - places), 4);
            len += places;
        }
    }
    len += WriteSuffix(buffer + len, u);
    if (magnitude < 0) {
        std::memcpy(buffer + len, ORDINAL_MARK, ORDINAL_MARK_LENGTH);
        len += ORDINAL_MARK_LENGTH;
    }
    return std::string(buffer, static_cast<size_t>(len));
}
