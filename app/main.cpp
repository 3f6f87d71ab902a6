// deepdig: the game's front end. Parses the command line and runs the windowed, headless or
// screenshot loop, or the balancing simulator.
#include <cstdio>
#include <exception>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "tools/SimulateOptions.h"
#include "tools/Simulator.h"

int main(int argc, char** argv) {
    // `deepdig simulate ...` runs this program again for every run it asks for.
    if (SimulateOptions::Wanted(argc, argv)) return Simulator::Main(argc, argv);
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "deepdig: %s\n%s", error.c_str(), AppOptions::Usage());
        return 64;
    }
    if (options.showHelp) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("deepdig %s\n", DEEPDIG_VERSION);
        return 0;
    }
    try {
        return GameApp(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "deepdig: %s\n", e.what());
        return 1;
    }
}
