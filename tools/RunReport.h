// The JSON summary that --report writes at exit: how long the run was and where the game stands.
#pragma once
#include <string>

class RunReport {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, double wallSeconds, long long frames);
    [[nodiscard]] static std::string Json(double wallSeconds, long long frames);
};
