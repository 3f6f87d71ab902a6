// `deepdig simulate`: the balancing simulator. Plays the game headless with the bot (the game's
// own code, `deepdig --headless --autoplay`) for every design, player profile and seed asked
// for, each run in a process of its own (this program started again with the run's options,
// which also keeps the engine's process-wide state apart), as many at once as there are jobs;
// shows the progress on stderr; and writes simulate.json (every run's report and milestones)
// and report.html (tables and charts, one self-contained file) to the out folder.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/JsonValue.h"
#include "tools/SimulateOptions.h"

class Simulator {
public:
    struct Design {
        std::string label;  // "A", "B"
        std::string path;   // empty: the built-in design data
    };
    struct Job {
        size_t design = 0;
        std::string profile;
        int seed = 1;
        double dt = 0.0;
        std::filesystem::path folder;  // the run's own temporary folder
    };
    struct Result {
        Job job;
        bool ok = false;
        double wallSeconds = 0.0;
        std::string text;  // the run's report as written
        JsonValue report;
        std::string error;
    };

    // The whole command: parses the simulator's arguments, runs, reports; the exit code.
    static int Main(int argc, char** argv);

    Simulator(SimulateOptions options, std::string program);
    // Runs every job and writes the report; the exit code (1 when a run failed).
    int Run();

    [[nodiscard]] const std::vector<Design>& Designs() const { return designs; }
    // Every run, in report order: designs, then profiles, then seeds (then the second frame time).
    [[nodiscard]] std::vector<Job> Plan(const std::filesystem::path& temp) const;
    // The command line of a job's process, after the program name.
    [[nodiscard]] std::vector<std::string> Arguments(const Job& job) const;
    [[nodiscard]] static std::string DataJson(const SimulateOptions& options,
                                              const std::vector<Design>& designs,
                                              const std::vector<Result>& results, double wallSeconds);

private:
    void RunAll(std::vector<Job>& jobs, std::vector<Result>& results);

    SimulateOptions options;
    std::string program;
    std::vector<Design> designs;
};
