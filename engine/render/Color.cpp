// Hex parsing and byte conversion of colours.
#include "engine/render/Color.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Gives 0 to 15, or -1 for any other character, which TryParseHex tests to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Color::TryParseHex(std::string_view hex, Color& out) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8];
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, so the forms without an alpha channel come out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    for (size_t c = 0; c < channels; ++c) {
        // Multiplying by 17 repeats the digit: '8' gives 136, just as "88" gives 8 * 16 + 8.
        bytes[c] = shortForm ? static_cast<uint8_t>(digits[c] * 17)
                             : static_cast<uint8_t>(digits[2 * c] * 16 + digits[2 * c + 1]);
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

Color Color::FromHex(std::string_view hex) {
    Color c;
    if (!TryParseHex(hex, c)) {
        throw std::invalid_argument("not a colour: \"" + std::string(hex) +
                                    "\" (expected #rgb, #rgba, #rrggbb or #rrggbbaa)");
    }
    return c;
}

uint8_t Color::ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also catches NaN
    // Takes infinity too, and keeps the product below 255 so the cast cannot wrap.
    if (channel >= 1.0f) return 255;
    // 0.5 gives 127.5, which lround takes away from zero to 128.
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

uint32_t Color::ToRgba8() const {
    // Widened before shifting: a uint8_t would promote to int, and a red of 128 or more would
    // reach its sign bit.
    return (uint32_t{ToByte(r)} << 24) | (uint32_t{ToByte(g)} << 16) | (uint32_t{ToByte(b)} << 8) |
           uint32_t{ToByte(a)};
}

std::string Color::ToHex() const {
    // Nine characters and the terminator fill it exactly.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buf;
}
