// The command line of `deepdig simulate` (also `deepdig --simulate`).
#pragma once
#include <string>
#include <vector>

struct SimulateOptions {
    static constexpr double MAX_HOURS = 24.0 * 365.0;
    bool showHelp = false;
    double hours = 4.0;
    int seeds = 4;
    int jobs = 0;  // 0: one per core
    std::string out = "out/simulate";
    std::string design;                 // empty: the built-in design data
    std::string compare;                // a second design shown beside the first; empty: none
    std::vector<std::string> profiles;  // empty: every profile
    std::string scene = "diner";        // the form of the shop: diner or crowd
    // Two frames to each of the game's 1/60 s physics steps: the milestones come within a few
    // per cent of a game at 60 frames a second (compareDt shows by how much) at about three
    // quarters of its cost.
    double dt = 1.0 / 30.0;
    // The active profile is also run at this frame time, and the milestones of both steps
    // compared; 0: not.
    double compareDt = 0.0;
    // Each run ends once nothing is left to buy (the pacing goals are all decided by then).
    bool stopWhenDone = false;

    // Parses argv after the word "simulate" (or the whole line, skipping "--simulate"); false
    // with a message on a bad line.
    static bool Parse(const std::vector<std::string>& args, SimulateOptions& out, std::string& error);
    static const char* Usage();
    // True when the command line asks for the simulator.
    [[nodiscard]] static bool Wanted(int argc, char** argv);
    // The arguments that belong to the simulator.
    [[nodiscard]] static std::vector<std::string> Arguments(int argc, char** argv);
};
