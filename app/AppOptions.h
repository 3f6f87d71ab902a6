// The command line of deepdig.
#pragma once
#include <cstdint>
#include <string>

struct AppOptions {
    static constexpr double MAX_SECONDS = 365.0 * 24 * 3600;  // a year of play
    static constexpr double MIN_DT = 1e-4;
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    double seconds = -1.0;   // headless: simulated seconds to run (required)
    double dt = 1.0 / 60.0;  // fixed frame time of headless and screenshot runs
    uint32_t seed = 0;
    bool seedGiven = false;
    std::string savePath;  // empty: the default save file
    bool noSave = false;
    std::string screenshot;  // write the last frame to this PNG and exit
    int frames = 1;
    int width = 540;
    int height = 960;
    bool cameraYGiven = false;  // screenshot: the camera's world height once the scene has started
    double cameraY = 0.0;
    std::string scene;       // a named scene instead of the game (e.g. "demo")
    std::string designPath;  // design data override
    bool autoplay = false;
    std::string profile = "active";  // how the bot plays (tools/PlayerProfile)
    bool progress = false;           // headless: "progress SECONDS" lines on stdout
    bool stopWhenDone = false;       // headless: end once nothing is left to buy
    std::string reportPath;
    std::string exportSave;  // copy the save to this file and exit
    std::string importSave;  // replace the save with this file and exit

    // False with a message on a bad command line.
    static bool Parse(int argc, char** argv, AppOptions& out, std::string& error);
    static const char* Usage();
};
