// A linear RGBA colour with float channels in [0, 1], the one colour type of the renderer,
// materials and UI. Channels are not premultiplied.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    [[nodiscard]] static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue,
                                                   uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", the '#' optional. Throws std::invalid_argument
    // naming the text when it is none of these.
    [[nodiscard]] static Color FromHex(std::string_view hex);
    // As FromHex, without throwing; out is left alone on failure.
    [[nodiscard]] static bool TryParseHex(std::string_view hex, Color& out);
    // "#RRGGBBAA", channels clamped and rounded to bytes.
    [[nodiscard]] std::string ToHex() const;

    // Channel as a byte, clamped and rounded.
    [[nodiscard]] static uint8_t ToByte(float channel);
    // 0xRRGGBBAA.
    [[nodiscard]] uint32_t ToRgba8() const;

    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] static constexpr Color Lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // Channel-wise product: a tint applied to a material colour.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr bool operator==(const Color& x, const Color& y) = default;

    [[nodiscard]] static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    [[nodiscard]] static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // The coin drawn for the <sprite=0> rich-text tag.
    [[nodiscard]] static constexpr Color Gold() { return {0.96f, 0.76f, 0.26f, 1.0f}; }
};
