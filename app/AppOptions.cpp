#include "app/AppOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s;
}
bool ParseInt(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s;
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: deepdig [options]\n"
           "  (no options)             open the game in a window\n"
           "  --headless --seconds N   run N simulated seconds with no window, then exit\n"
           "  --dt S                   fixed frame time for headless and screenshot runs (1/60)\n"
           "  --seed N                 seed of the random numbers\n"
           "  --save PATH              save file (default $XDG_DATA_HOME/deepdig/save.db)\n"
           "  --no-save                keep progress in memory only\n"
           "  --export-save FILE       copy the save to FILE and exit\n"
           "  --import-save FILE       replace the save with FILE (the old one kept as a backup), exit\n"
           "  --screenshot FILE        run --frames N frames offscreen and write the last as PNG\n"
           "  --frames N               frames for --screenshot (1)\n"
           "  --size WxH               screenshot size (540x960)\n"
           "  --camera-y Y             screenshot: look at world height Y (0: the street)\n"
           "  --scene NAME             start another scene (demo)\n"
           "  --design FILE            design data instead of the built-in defaults\n"
           "  --autoplay               let the built-in player bot play\n"
           "  --report FILE            write a JSON summary of the run at exit\n"
           "  --version, --help\n";
}

bool AppOptions::Parse(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-save") {
            o.noSave = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParseDouble(v, o.seconds) || o.seconds < 0)
                return error = "--seconds needs a number >= 0", false;
        } else if (a == "--camera-y") {
            if (!value(v)) return false;
            if (!ParseDouble(v, o.cameraY) || !(o.cameraY > -1e4 && o.cameraY < 1e4))
                return error = "--camera-y needs a number", false;
            o.cameraYGiven = true;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            if (!ParseDouble(v, o.dt) || !(o.dt > 0) || o.dt > 1)
                return error = "--dt needs a number in (0, 1]", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long n;
            if (!ParseInt(v, n) || n < 0 || n > 0xffffffffLL)
                return error = "--seed needs a whole number >= 0", false;
            o.seed = static_cast<uint32_t>(n);
            o.seedGiven = true;
        } else if (a == "--save") {
            if (!value(v)) return false;
            o.savePath = v;
            if (o.savePath.empty()) return error = "--save needs a path", false;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            long long n;
            if (!ParseInt(v, n) || n < 1 || n > 1000000)
                return error = "--frames needs a whole number >= 1", false;
            o.frames = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 16 || h < 16 || w > 8192 ||
                h > 8192)
                return error = "--size needs WxH, for example 540x960", false;
            o.width = w;
            o.height = h;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--design") {
            if (!value(v)) return false;
            o.designPath = v;
        } else if (a == "--export-save" || a == "--import-save") {
            if (!value(v)) return false;
            if (!*v) return error = a + " needs a file", false;
            (a == "--export-save" ? o.exportSave : o.importSave) = v;
        } else if (a == "--report") {
            if (!value(v)) return false;
            o.reportPath = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.cameraYGiven && o.screenshot.empty()) return error = "--camera-y goes with --screenshot", false;
    if (o.noSave && !o.savePath.empty()) return error = "--save and --no-save exclude each other", false;
    if (!o.exportSave.empty() && !o.importSave.empty())
        return error = "--export-save and --import-save exclude each other", false;
    if (o.noSave && (!o.exportSave.empty() || !o.importSave.empty()))
        return error = "--no-save has no save to export or import", false;
    if (o.headless && o.seconds < 0) return error = "--headless needs --seconds N", false;
    if (o.headless && !o.screenshot.empty())
        return error = "--headless and --screenshot exclude each other", false;
    return true;
}
