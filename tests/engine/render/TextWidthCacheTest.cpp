// Run widths measured once per text, size and weight, and measured the same as without a cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/png/PngBackend.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/TextWidthCache.h"

TEST(TextWidthCache, KeysOnTextSizeAndWeight) {
    TextWidthCache cache;
    cache.Insert("Sell", 20, false, 40.0f);
    EXPECT_EQ(cache.Find("Sell", 20, false), 40.0f);
    // Each of these differs in one part of the key only.
    EXPECT_FALSE(cache.Find("Sell", 21, false));
    EXPECT_FALSE(cache.Find("Sell", 20, true));
    EXPECT_FALSE(cache.Find("Sel", 20, false));
    EXPECT_FALSE(cache.Find("Sell ", 20, false));
    // A size of 20 + 256 must not alias a run that starts with another byte.
    cache.Insert("x", 20 + 256, false, 7.0f);
    EXPECT_EQ(cache.Find("x", 20 + 256, false), 7.0f);
    EXPECT_FALSE(cache.Find("x", 20, false));
    EXPECT_EQ(cache.Hits(), 2u);
}

TEST(TextWidthCache, StaysWithinItsCapacity) {
    TextWidthCache cache(8);
    // A balance counting up: a new text every frame.
    for (int i = 0; i < 100; ++i) {
        const std::string text = std::to_string(i) + " coins";
        cache.Insert(text, 30, true, static_cast<float>(i));
        EXPECT_LE(cache.Size(), 8u);
        EXPECT_EQ(cache.Find(text, 30, true), static_cast<float>(i));
    }
}

TEST(TextWidthCache, PainterMeasuresOnceAndAnswersAsTheFontDoes) {
    PngBackend png(64, 64);
    SdlPainter& painter = png.Painter();
    const float first = painter.RunWidth("Upgrade 12", 31.6f, true);
    const size_t missesAfterFirst = painter.Widths().Misses();
    EXPECT_GT(first, 0.0f);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(painter.RunWidth("Upgrade 12", 31.6f, true), first);
    EXPECT_EQ(painter.Widths().Misses(), missesAfterFirst);
    EXPECT_EQ(painter.Widths().Hits(), 5u);
    // The same face (sizes round to whole pixels) measures the same; another size does not
    // come from the cache.
    EXPECT_EQ(painter.RunWidth("Upgrade 12", 32.2f, true), first);
    EXPECT_GT(painter.RunWidth("Upgrade 12", 64.0f, true), first);
    EXPECT_NE(painter.RunWidth("Upgrade 12", 31.6f, false), 0.0f);
    EXPECT_EQ(painter.Widths().Size(), 3u);
}
