// The saved calendar time of the last frame: what it reads back, and what it refuses to hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/player/AwayStamp.h"

namespace {
// Writes times through AwayStamp and reads them back from an in-memory preference store. A time is
// kept as an int count of whole seconds from EPOCH. Write reports a time outside that range by
// returning false and leaves the stored one alone, while Read answers with an empty optional when
// there is no usable value.
constexpr double NOON = 1766577600.0;  // 2026-12-24T12:00:00Z

class AwayStampTest : public testing::Test {
protected:
    // A fresh store before and after each test keeps a stamp from leaking into the next one.
    void SetUp() override { Preferences::UseMemory(); }
    void TearDown() override { Preferences::UseMemory(); }
};
}  // namespace

TEST_F(AwayStampTest, AWrittenTimeReadsBackToTheSecond) {
    EXPECT_FALSE(AwayStamp::Read().has_value());
    // The fraction is dropped, so NOON + 0.75 reads back as NOON.
    ASSERT_TRUE(AwayStamp::Write(NOON + 0.75));
    ASSERT_TRUE(AwayStamp::Read().has_value());
    EXPECT_EQ(*AwayStamp::Read(), NOON);
    // Seconds from 2020, so that the int lasts past 2038.
    EXPECT_EQ(Preferences::GetInt(AwayStamp::KEY, -1), static_cast<int>(NOON - AwayStamp::EPOCH));
    // As plain Unix seconds this would exceed the int maximum of 2147483647; counted from 2020 it
    // is only about 631 million.
    ASSERT_TRUE(AwayStamp::Write(2209032000.0));  // 2040-01-01
    EXPECT_EQ(*AwayStamp::Read(), 2209032000.0);
}

TEST_F(AwayStampTest, TimesTheKeyCannotHoldAreNotWritten) {
    ASSERT_TRUE(AwayStamp::Write(NOON));
    // The largest int is left out because a stored maximum is read as a clamped, damaged value.
    const double lastSecond = AwayStamp::EPOCH + (std::numeric_limits<int>::max() - 1);
    // NaN needs its own case: it compares false with every bound, and converting it to int is
    // undefined.
    for (const double t :
         {AwayStamp::EPOCH - 1.0, 0.0, -1e12, lastSecond + 1.0, 1e18,
          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(AwayStamp::Write(t)) << t;
        EXPECT_EQ(*AwayStamp::Read(), NOON) << t;  // the last good time stays
    }
    // Both ends of the range are inclusive.
    EXPECT_TRUE(AwayStamp::Write(AwayStamp::EPOCH));
    EXPECT_TRUE(AwayStamp::Write(lastSecond));
}

TEST_F(AwayStampTest, DamagedValuesReadAsNoStampAndSaySo) {
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    // These values go straight into Preferences, since Write would not produce them.
    const Case cases[] = {
        {"negative", [] { Preferences::SetInt(AwayStamp::KEY, -5); }},
        {"clamped from above", [] { Preferences::SetInt(AwayStamp::KEY, std::numeric_limits<int>::max()); }},
        {"clamped from below", [] { Preferences::SetInt(AwayStamp::KEY, std::numeric_limits<int>::min()); }},
        {"a float", [] { Preferences::SetFloat(AwayStamp::KEY, 1.0e8f); }},
    };
    for (const Case& c : cases) {
        Preferences::UseMemory();
        c.store();
        // Capturing starts after the store step, so the single expected line must come from Read.
        Log::Capture capture;
        EXPECT_FALSE(AwayStamp::Read().has_value()) << c.name;
        ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
        EXPECT_NE(capture.Lines()[0].text.find(AwayStamp::KEY), std::string::npos) << c.name;
    }
}
