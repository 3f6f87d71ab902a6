// The seconds of an absence that earn: from the stamp to now, held to the cap, none below the
// minimum, for a clock that went backwards or without a stamp.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "game/ui/WelcomeBackPanel.h"

TEST(WelcomeBackPanel, CountedSecondsRunFromTheStampToNowUpToTheCap) {
    constexpr double STAMP = 1767225600.0;
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::optional<double> stamp;
        double now;
        double counted;
    };
    const Case cases[] = {
        {"an hour", STAMP, STAMP + 3600.0, 3600.0},
        {"the minimum itself", STAMP, STAMP + 60.0, 60.0},
        {"under the minimum", STAMP, STAMP + 59.5, 0.0},
        {"the cap itself", STAMP, STAMP + 7200.0, 7200.0},
        {"a week, held to the cap", STAMP, STAMP + 7 * 86400.0, 7200.0},
        {"the clock went back", STAMP, STAMP - 3600.0, 0.0},
        {"no time at all", STAMP, STAMP, 0.0},
        {"no stamp", std::nullopt, STAMP + 3600.0, 0.0},
        {"no clock", STAMP, NaN, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WelcomeBackPanel::CountedSeconds(c.stamp, c.now, 60.0, 7200.0), c.counted) << c.name;
    // With no minimum, an instant still earns nothing.
    EXPECT_EQ(WelcomeBackPanel::CountedSeconds(STAMP, STAMP, 0.0, 7200.0), 0.0);
    EXPECT_EQ(WelcomeBackPanel::CountedSeconds(STAMP, STAMP + 1.0, 0.0, 7200.0), 1.0);
}
