// The moments the simulator compares across runs, read from one run report: the first
// purchase, the first customer served and the first shop upgrade, each layer dug, each floor
// built, each diner table opened, the finished building and the end of everything to buy.
#pragma once
#include <string>
#include <vector>

class JsonValue;

class Milestones {
public:
    struct Moment {
        std::string name;
        double seconds = -1.0;  // -1: not reached
    };

    // The names in report order; the diner's own (customers, tables) only for the diner.
    [[nodiscard]] static std::vector<std::string> Names(bool diner);
    // The moments of one report, in the order of Names(diner).
    [[nodiscard]] static std::vector<Moment> Of(const JsonValue& report, bool diner);
    // One named moment of a report; -1 when not reached or unknown.
    [[nodiscard]] static double Find(const JsonValue& report, bool diner, const std::string& name);
};
