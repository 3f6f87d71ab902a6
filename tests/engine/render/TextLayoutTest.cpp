/*
 * Checks how text is cut into runs and lines, and where those lines land in a rectangle. The null
 * backend supplies widths as fixed fractions of the font size, so expected sizes are simple sums
 * and not the measurements of a font. The tests call Build and then read the runs, the lines and
 * the total size, mostly from tables of cases. One layout object serves a whole table, so a Build
 * must leave nothing behind from the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/null/NullBackend.h"

namespace {

constexpr float SIZE = 10.0f;
constexpr float ADV = SIZE * NullBackend::ADVANCE_EM;  // one character
constexpr float COIN = SIZE * TextLayout::SPRITE_ADVANCE_EM;

// Each line's text runs joined, sprites shown as "#N".
std::vector<std::string> LineTexts(const TextLayout& l, std::string_view text) {
    std::vector<std::string> out;
    for (const auto& line : l.Lines()) {
        std::string s;
        // The runs of all lines sit in one array and a line names its slice of it. A line with no
        // runs gives an empty string.
        for (uint32_t i = line.firstRun; i < line.firstRun + line.runCount; ++i) {
            const auto& r = l.Runs()[i];
            s +=
                r.sprite >= 0 ? "#" + std::to_string(r.sprite) : std::string(text.substr(r.offset, r.length));
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(TextLayoutTest, SpriteTagBecomesAnInlineCoinRun) {
    NullBackend metrics;
    TextLayout layout;
    const std::string text = "<sprite=0>12.5";
    // A wrap width of 0 turns wrapping off; line breaks then come from newlines alone.
    layout.Build(metrics, text, SIZE, false, 0);
    ASSERT_EQ(layout.Runs().size(), 2u);
    const auto& coin = layout.Runs()[0];
    const auto& digits = layout.Runs()[1];
    EXPECT_EQ(coin.sprite, 0);
    EXPECT_FLOAT_EQ(coin.width, COIN);
    EXPECT_EQ(digits.sprite, -1);
    EXPECT_EQ(text.substr(digits.offset, digits.length), "12.5");
    EXPECT_FLOAT_EQ(digits.x, COIN);
    // The coin's advance plus the four characters of "12.5".
    EXPECT_FLOAT_EQ(layout.Size().x, COIN + 4 * ADV);
}

TEST(TextLayoutTest, OnlyWellFormedSpriteTagsAreTags) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A tag needs the sprite name, at least one digit and the closing bracket. Anything else stays
    // in the text as written, and two tags side by side stay two separate runs.
    const Case cases[] = {
        {"a<sprite=12>b", {"a#12b"}},       {"<sprite=>x", {"<sprite=>x"}},
        {"<sprite=1", {"<sprite=1"}},       {"<b>bold</b>", {"<b>bold</b>"}},
        {"<sprite=0><sprite=3>", {"#0#3"}}, {"x<sprite=a>", {"x<sprite=a>"}},
    };
    NullBackend metrics;
    TextLayout layout;
    for (const Case& c : cases) {
        layout.Build(metrics, c.text, SIZE, false, 0);
        EXPECT_EQ(LineTexts(layout, c.text), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, BreaksAtNewlinesAndWrapsAtSpaces) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    // With room for five characters and a bit, "aa bb" fits but "aa bb cc" needs eight, so the
    // break falls before "cc" and the space there is dropped. The limit is inclusive: "a b" is
    // three characters wide and fits in 3 * ADV.
    const Case cases[] = {
        {"ab\ncd", 0, {"ab", "cd"}},
        {"ab\n", 0, {"ab", ""}},
        {"aa bb cc", 0, {"aa bb cc"}},
        {"aa bb cc", 5 * ADV + 1, {"aa bb", "cc"}},
        {"aa bb cc", 3 * ADV, {"aa", "bb", "cc"}},
        {"toolongword x", 3 * ADV, {"toolongword", "x"}},  // never cut inside a word
        {"<sprite=0>9 x", 2 * ADV + COIN, {"#09", "x"}},   // the coin counts towards the width
        {"a b\nc d", 3 * ADV, {"a b", "c d"}},
    };
    NullBackend metrics;
    TextLayout layout;
    for (const Case& c : cases) {
        layout.Build(metrics, c.text, SIZE, false, c.wrap);
        EXPECT_EQ(LineTexts(layout, c.text), c.lines) << c.text << " wrap " << c.wrap;
        // Empty lines count towards the height, so "ab\n" is two lines high.
        EXPECT_FLOAT_EQ(layout.Size().y, layout.LineHeight() * static_cast<float>(c.lines.size())) << c.text;
    }
}

TEST(TextLayoutTest, AlignsTheBlockInsideTheRect) {
    NullBackend metrics;
    TextLayout layout;
    layout.Build(metrics, "abcd\nab", SIZE, false, 0);  // lines 4 and 2 characters wide
    // The right edge is at 180 and the bottom edge at 260, which the last case below counts back
    // from.
    const Rect box{100, 200, 80, 60};
    const float h = layout.Size().y, lh = layout.LineHeight();
    struct Case {
        HAlign ha;
        VAlign va;
        size_t line;
        glm::vec2 origin;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0, {100, 200}},
        {HAlign::Left, VAlign::Top, 1, {100, 200 + lh}},
        {HAlign::Center, VAlign::Middle, 0, {100 + (80 - 4 * ADV) / 2, 200 + (60 - h) / 2}},
        {HAlign::Center, VAlign::Middle, 1, {100 + (80 - 2 * ADV) / 2, 200 + (60 - h) / 2 + lh}},
        {HAlign::Right, VAlign::Bottom, 1, {180 - 2 * ADV, 260 - h + lh}},
    };
    for (const Case& c : cases) {
        const glm::vec2 o = layout.LineOrigin(c.line, box, c.ha, c.va);
        EXPECT_FLOAT_EQ(o.x, c.origin.x) << static_cast<int>(c.ha) << " line " << c.line;
        EXPECT_FLOAT_EQ(o.y, c.origin.y) << static_cast<int>(c.va) << " line " << c.line;
    }
}

TEST(TextLayoutTest, NullMetricsCountCodepointsNotBytes) {
    NullBackend metrics;
    // The accented letter takes two bytes in UTF-8, so the text has six bytes but must measure as
    // five characters.
    EXPECT_FLOAT_EQ(metrics.RunWidth("héllo", SIZE, false), 5 * ADV);
    EXPECT_FLOAT_EQ(metrics.RunWidth("ab", SIZE, true), 2 * SIZE * NullBackend::BOLD_ADVANCE_EM);
    const glm::vec2 size = metrics.Measure("<sprite=0>10\nx", SIZE);
    // The widest line sets the width: a coin and two digits against the single "x".
    EXPECT_FLOAT_EQ(size.x, COIN + 2 * ADV);
    EXPECT_FLOAT_EQ(size.y, 2 * SIZE * NullBackend::LINE_HEIGHT_EM);
    // An empty text has no height either, not the height of one line.
    EXPECT_EQ(metrics.Measure("", SIZE), glm::vec2(0.0f));
}
