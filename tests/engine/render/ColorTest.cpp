/*
 * Pins hex parsing, hex output, byte conversion and colour arithmetic on plain values, with no
 * backend or shared state between tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Color.h"

TEST(ColorTest, ParsesEveryHexForm) {
    struct Case {
        const char* text;
        uint32_t rgba;
    };
    // Short forms double each digit, so #f808 reads as ff 88 00 88. A form without alpha digits
    // gets ff.
    const Case cases[] = {
        {"#ff8000", 0xFF8000FFu}, {"FF8000", 0xFF8000FFu},    {"#f80", 0xFF8800FFu},
        {"#f808", 0xFF880088u},   {"#12345678", 0x12345678u}, {"#000000", 0x000000FFu},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text).ToRgba8(), c.rgba) << c.text;
}

TEST(ColorTest, RejectsMalformedHexWithTheText) {
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#gg0000", "red", "#ff00001"}) {
        // Starting from a known colour shows whether a failed parse wrote part of its result.
        Color c = Color::White();
        EXPECT_FALSE(Color::TryParseHex(bad, c)) << bad;
        EXPECT_EQ(c, Color::White()) << "left alone on failure: " << bad;
        try {
            (void)Color::FromHex(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST(ColorTest, HexRoundTripsAndBytesClampAndRound) {
    EXPECT_EQ(Color::FromHex("#1a2B3c4D").ToHex(), "#1A2B3C4D");
    // 2 clamps to FF, -1 clamps to 00, and 0.5 gives 127.5, which rounds up to 80 hex.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToHex(), "#FF0080FF");
    // Scaled by 255 these are 0.499 and 0.501, so the pair tells rounding from truncation.
    EXPECT_EQ(Color::ToByte(0.499f / 255.0f), 0);
    EXPECT_EQ(Color::ToByte(0.501f / 255.0f), 1);
}

TEST(ColorTest, TintLerpAndAlpha) {
    const Color tinted = Color(1.0f, 0.5f, 0.25f, 1.0f) * Color(0.5f, 0.5f, 1.0f, 0.5f);
    EXPECT_EQ(tinted, Color(0.5f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Color::Red().WithAlpha(0.0f), Color(1.0f, 0.0f, 0.0f, 0.0f));
}
