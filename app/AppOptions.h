// The command line of deepdig.
#pragma once
#include <cstdint>
#include <string>

struct AppOptions {
    static constexpr double MAX_SECONDS = 365.0 * 24 * 3600;  // a year of play
    static constexpr double MIN_DT = 1e-4;
    // The simulated calendar clock of headless and screenshot runs starts here unless --clock
    // says otherwise: 2026-01-01T00:00:00Z, in seconds since 1970.
    static constexpr double DEFAULT_CLOCK = 1767225600.0;
    static constexpr double MIN_CLOCK = 1577836800.0;  // 2020-01-01
    static constexpr double MAX_CLOCK = 3000000000.0;  // 2065-01-24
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
    double clock = DEFAULT_CLOCK;  // headless and screenshot: the calendar clock at the first frame
    bool clockGiven = false;
    std::string scene;       // a named scene instead of the game (e.g. "demo")
    std::string designPath;  // design data override
    bool autoplay = false;
    bool keepFever = false;          // the bot keeps a fever going (pictures of a fever)
    std::string profile = "active";  // how the bot plays (tools/PlayerProfile)
    bool progress = false;           // headless: "progress SECONDS" lines on stdout
    bool stopWhenDone = false;       // headless: end once nothing is left to buy
    std::string reportPath;
    bool countRun = false;   // count the run's statistics without a --report (the browser's report)
    std::string exportSave;  // copy the save to this file and exit
    std::string importSave;  // replace the save with this file and exit
    int fps = 0;             // window: frames per second at most (0: the display's rate, or 60)
    static constexpr int MAX_FPS = 240;
    // window: frames per second while nobody touches the screen and the view stands still (0:
    // always the full rate); a touch brings the full rate back at once.
    int calmFps = DEFAULT_CALM_FPS;
    static constexpr int DEFAULT_CALM_FPS = 30;

    // False with a message on a bad command line.
    static bool Parse(int argc, char** argv, AppOptions& out, std::string& error);
    static const char* Usage();
};
