// The JSON summary that --report writes at exit: how long the run was and where the game stands,
// and, with a run counter in the scene, what the run did and how it went over time.
#pragma once
#include <cstdint>
#include <string>

class RunReport {
public:
    // How the run was driven, as far as the app knows it.
    struct Run {
        std::string profile;  // the bot's; empty without the bot
        uint32_t seed = 0;
        double dt = 0.0;             // the fixed frame time; 0 for a window's
        double runSeconds = -1.0;    // calendar seconds of the run, closed time included; -1: unknown
        double closedSeconds = 0.0;  // of which the game was closed
    };

    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, double wallSeconds, long long frames, const Run& run);
    static void Write(const std::string& path, double wallSeconds, long long frames);
    [[nodiscard]] static std::string Json(double wallSeconds, long long frames, const Run& run);
    [[nodiscard]] static std::string Json(double wallSeconds, long long frames);
};
