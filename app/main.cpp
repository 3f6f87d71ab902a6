// deepdig: the game's front end. Parses the command line and runs the windowed, headless or
// screenshot loop.
#include <cstdio>
#include <exception>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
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
