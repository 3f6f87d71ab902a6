// What the design aims for in the first hours of play, as checks on one run report of the
// active profile: in the diner, the first customer served within a minute, the tenth table
// between two and four hours, the building complete and layer 9 within four hours; in the street
// form, the first shop upgrade within a minute, floor 1 within twenty minutes and the building
// complete within four hours; in both, no wait with nothing affordable longer than three minutes.
#pragma once
#include <string>
#include <vector>

class JsonValue;

class PacingGoals {
public:
    // The longest wait with nothing affordable that the design aims for.
    static constexpr double WAIT_GOAL_SECONDS = 3.0 * 60.0;
    // A milestone's name (Milestones::Names) or this, for the longest wait.
    static constexpr const char* LONGEST_WAIT = "Longest wait";

    struct Goal {
        std::string text;      // "First customer served within 1 min"
        std::string measure;   // a milestone's name or LONGEST_WAIT
        double atLeast = 0.0;  // seconds
        double atMost = 0.0;
    };

    [[nodiscard]] static std::vector<Goal> For(bool diner);
    // The seconds the goal measures in a report: the milestone's time, or the longest wait; -1
    // for a milestone not reached.
    [[nodiscard]] static double Measure(const Goal& goal, const JsonValue& report, bool diner);
    [[nodiscard]] static bool Met(const Goal& goal, double measured);
};
