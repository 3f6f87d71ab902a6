// Analytics: initialising is recorded and logged once, locally.
#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "engine/platform/Log.h"

// Resets the shared analytics state, then initialises twice under a log capture, which must hold
// exactly one information line: the second call changes nothing and logs nothing.
TEST(AnalyticsTest, InitialiseRecordsAndLogsOnce) {
    Analytics::Reset();
    Log::Capture capture;
    EXPECT_FALSE(Analytics::IsInitialized());
    Analytics::Initialize();
    Analytics::Initialize();
    EXPECT_TRUE(Analytics::IsInitialized());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Log::Level::Info);
    EXPECT_EQ(capture.Lines()[0].text, "analytics initialised (local only)");
}
