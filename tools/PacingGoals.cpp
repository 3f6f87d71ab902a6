/*
 * Builds the list of pacing goals for one form of the game, reads from a run report the seconds a
 * goal is about, and tests them against its range. The measure string ties the steps together: For
 * sets it, and Measure uses it to choose between the report's longest wait and a milestone looked
 * up by name.
 */
#include "tools/PacingGoals.h"

#include "tools/JsonValue.h"
#include "tools/Milestones.h"

namespace {
constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
}  // namespace

std::vector<PacingGoals::Goal> PacingGoals::For(bool diner) {
    if (diner)
        return {{"First customer served within 1 min", "First customer served", 0.0, MINUTE},
                {"Table 10 between 2 h and 4 h", "Table 10", 2.0 * HOUR, 4.0 * HOUR},
                {"Building complete within 4 h", "Building complete", 0.0, 4.0 * HOUR},
                {"Layer 9 within 4 h", "Layer 9", 0.0, 4.0 * HOUR},
                {"Longest wait with nothing affordable within 3 min", LONGEST_WAIT, 0.0, WAIT_GOAL_SECONDS}};
    return {{"First shop upgrade within 1 min", "First shop upgrade", 0.0, MINUTE},
            {"Floor 1 within 20 min", "Floor 1", 0.0, 20.0 * MINUTE},
            {"Building complete within 4 h", "Building complete", 0.0, 4.0 * HOUR},
            {"Longest wait with nothing affordable within 3 min", LONGEST_WAIT, 0.0, WAIT_GOAL_SECONDS}};
}

double PacingGoals::Measure(const Goal& goal, const JsonValue& report, bool diner) {
    if (goal.measure == LONGEST_WAIT) return report["longestWaitSeconds"].Number(-1.0);
    return Milestones::Find(report, diner, goal.measure);
}

bool PacingGoals::Met(const Goal& goal, double measured) {
    // Both bounds are inclusive, so a tenth table at exactly 7200 s meets 7200 to 14400. The -1 of
    // an unreached milestone fails.
    return measured >= 0.0 && measured >= goal.atLeast && measured <= goal.atMost;
}
