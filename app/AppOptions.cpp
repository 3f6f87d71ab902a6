/*
 * Turns the command line into an AppOptions in two stages: a loop reads the arguments one by one,
 * converts each value and checks its range, then a row of rules looks at which options may stand
 * together. The number helpers accept a text only when it is used up to its last character, so the
 * loop adds just the range. The first failure puts a message in the caller's string and ends the
 * parse with false. Values go straight into the caller's struct, so after a failure it holds
 * whatever was read up to then. GameApp relies on these checks: RunHeadless divides by the frame
 * time without testing it again.
 */
#include "app/AppOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "tools/PlayerProfile.h"

namespace {
// A finite number and nothing after it ("nan", "inf" and overflowing text are refused).
bool ParseDouble(const char* s, double& out) {
    // Success needs three things: strtod moved past the start (an empty text fails here), it
    // stopped at the terminator ("12abc" stops at the a), and errno stayed clear. errno is zeroed
    // first because strtod sets it on a range error but does not reset it on success. The output
    // is overwritten even when the result is false.
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s && errno != ERANGE && std::isfinite(out);
}
// Base 10 is fixed, so "010" is ten and "0x10" stops at the x and is refused. A sign is accepted,
// which leaves negative numbers to the caller's range check.
bool ParseInt(const char* s, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s && errno != ERANGE;
}
// WxH: two whole numbers joined by an x, nothing else.
bool ParseSize(const char* s, long long& w, long long& h) {
    // Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" fails because the
    // second number does not end at the terminator. The digit tests on both sides are needed
    // because strtoll by itself would take leading spaces and signs, as in "540x+960".
    const char* x = std::strchr(s, 'x');
    if (!x || x == s) return false;
    const std::string first(s, x);
    return first.find_first_not_of("0123456789") == std::string::npos && ParseInt(first.c_str(), w) &&
           x[1] >= '0' && x[1] <= '9' && ParseInt(x + 1, h);
}
}  // namespace

// The limits and defaults in this text are typed out by hand, as they are in Parse's messages, so
// a change to a constant or a field's default in AppOptions has to be repeated here.
const char* AppOptions::Usage() {
    return "usage: deepdig [options]\n"
           "  (no options)             open the game in a window\n"
           "  --headless --seconds N   run N simulated seconds with no window, then exit (N up to a\n"
           "                           year, 31536000)\n"
           "  --dt S                   fixed frame time for headless and screenshot runs, 0.0001 to\n"
           "                           1 (1/60)\n"
           "  --seed N                 seed of the random numbers\n"
           "  --save PATH              save file (default $XDG_DATA_HOME/deepdig/save.db)\n"
           "  --no-save                keep progress in memory only\n"
           "  --export-save FILE       copy the save to FILE and exit\n"
           "  --import-save FILE       replace the save with FILE (the old one kept as a backup), exit\n"
           "  --screenshot FILE        run --frames N frames offscreen and write the last as PNG\n"
           "  --frames N               frames for --screenshot (1)\n"
           "  --size WxH               screenshot size (540x960)\n"
           "  --camera-y Y             screenshot: look at world height Y (0: the street)\n"
           "  --clock T                headless and screenshot runs: the calendar clock at the start,\n"
           "                           seconds since 1970 (1767225600, 2026-01-01), then simulated\n"
           "  --scene NAME             start another scene (demo)\n"
           "  --design FILE            design data instead of the built-in defaults\n"
           "  --autoplay               let the built-in player bot play\n"
           "  --fever                  with --autoplay: the bot keeps a fever going\n"
           "  --profile NAME           how the bot plays: active, casual (comes back every two\n"
           "                           hours; needs a save), idle (only buys)\n"
           "  --progress               headless: print \"progress SECONDS\" lines as the run goes\n"
           "  --stop-when-done         headless: end the run once nothing is left to buy\n"
           "  --report FILE            write a JSON summary of the run at exit\n"
           "  --fps N                  window: at most N frames a second, 1 to 240 (the display's\n"
           "                           rate, or 60)\n"
           "  --calm-fps N             window: frames a second while the screen is calm (nothing\n"
           "                           touched or scrolling for two seconds), 0 to 240 (30); 0 keeps\n"
           "                           the full rate\n"
           "  --version, --help\n"
           "deepdig simulate [options] (or --simulate): the balancing simulator; see\n"
           "                           deepdig simulate --help\n";
}

// Help and version only set a flag and the loop goes on, so the rest of the line must still be
// valid for the parse to succeed.
bool AppOptions::Parse(int argc, char** argv, AppOptions& o, std::string& error) {
    std::set<std::string> given;  // options that take a value: each may be given once
    // The default of 1 is also a value the user can type, so the field cannot show whether the
    // option was given.
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, so "--camera-y -5" works and "--save
        // --no-save" names a file called --no-save. Advancing i here makes the loop's own step
        // land after the value.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // insert reports false in its second member when the name is already in the set. Plain
            // switches don't come through here and may be repeated.
            if (!given.insert(a).second) {
                error = a + " is given twice";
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
        } else if (a == "--fever") {
            o.keepFever = true;
        } else if (a == "--progress") {
            o.progress = true;
        } else if (a == "--stop-when-done") {
            o.stopWhenDone = true;
        } else if (a == "--profile") {
            if (!value(v)) return false;
            o.profile = v;
            // The returns of this form use the comma operator: the message is assigned first, then
            // false is the value returned.
            if (!PlayerProfile::IsNamed(o.profile))
                return error = "--profile needs one of " + PlayerProfile::NameList(), false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            // Zero is allowed, so the default of -1 can stand for "not given" in the headless rule
            // after the loop.
            if (!ParseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > MAX_SECONDS)
                return error = "--seconds needs a number from 0 to 31536000 (a year)", false;
        } else if (a == "--camera-y") {
            if (!value(v)) return false;
            // Both bounds are exclusive: 9999.5 passes and 10000 is refused.
            if (!ParseDouble(v, o.cameraY) || !(o.cameraY > -1e4 && o.cameraY < 1e4))
                return error = "--camera-y needs a number", false;
            // Height 0 is a valid request, so a separate flag tells it from the untouched default.
            o.cameraYGiven = true;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            if (!ParseDouble(v, o.clock) || o.clock < MIN_CLOCK || o.clock > MAX_CLOCK)
                return error = "--clock needs seconds since 1970 from 1577836800 (2020) to 3000000000", false;
            o.clockGiven = true;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            // The lower bound keeps the division in RunHeadless sound: the longest run at the
            // shortest step is 31536000 / 0.0001, about 3.15e11 frames, which fits a long long.
            if (!ParseDouble(v, o.dt) || o.dt < MIN_DT || o.dt > 1)
                return error = "--dt needs a number from 0.0001 to 1", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long n;
            // The upper bound is the largest 32-bit value, 4294967295, so the cast below loses
            // nothing; 4294967296 would wrap to 0.
            if (!ParseInt(v, n) || n < 0 || n > 0xffffffffLL)
                return error = "--seed needs a whole number >= 0", false;
            o.seed = static_cast<uint32_t>(n);
            // Seed 0 is a real seed. Without this flag GameApp::Run seeds from the steady clock
            // instead.
            o.seedGiven = true;
        } else if (a == "--save") {
            if (!value(v)) return false;
            o.savePath = v;
            // An empty path means the default save file elsewhere, so accepting one here would
            // silently pick that file.
            if (o.savePath.empty()) return error = "--save needs a path", false;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
            // RunScreenshot is chosen by this name being non-empty, so an empty one would open a
            // window instead.
            if (o.screenshot.empty()) return error = "--screenshot needs a file name", false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            long long n;
            // The range is tested on the long long, before the cast to int can cut anything off.
            if (!ParseInt(v, n) || n < 1 || n > 1000000)
                return error = "--frames needs a whole number >= 1", false;
            o.frames = static_cast<int>(n);
            framesGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            long long w = 0, h = 0;
            if (!ParseSize(v, w, h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                return error = "--size needs WxH, each from 16 to 8192, for example 540x960", false;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
            if (o.scene.empty()) return error = "--scene needs a name", false;
        } else if (a == "--design") {
            if (!value(v)) return false;
            o.designPath = v;
            if (o.designPath.empty()) return error = "--design needs a file name", false;
        } else if (a == "--export-save" || a == "--import-save") {
            // Both names share a branch but are stored in the set separately, so giving one of
            // each gets past the duplicate check and is refused after the loop.
            if (!value(v)) return false;
            if (!*v) return error = a + " needs a file", false;
            (a == "--export-save" ? o.exportSave : o.importSave) = v;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            long long n;
            // Zero is refused because a stored 0 means no cap was asked for.
            if (!ParseInt(v, n) || n < 1 || n > MAX_FPS)
                return error = "--fps needs a whole number from 1 to 240", false;
            o.fps = static_cast<int>(n);
        } else if (a == "--calm-fps") {
            if (!value(v)) return false;
            long long n;
            // Unlike the window cap, zero is a choice here: it turns the calm rate off.
            if (!ParseInt(v, n) || n < 0 || n > MAX_FPS)
                return error = "--calm-fps needs a whole number from 0 (off) to 240", false;
            o.calmFps = static_cast<int>(n);
        } else if (a == "--report") {
            if (!value(v)) return false;
            o.reportPath = v;
            if (o.reportPath.empty()) return error = "--report needs a file name", false;
        } else {
            // Bare words end up here too, and so does "--fps=60", since a value has to be an
            // argument of its own.
            error = "unknown option " + a;
            return false;
        }
    }
    // These rules wait until the whole line is read, so the order of options does not matter. When
    // several are broken, the first one below gives the message.
    if (o.cameraYGiven && o.screenshot.empty()) return error = "--camera-y goes with --screenshot", false;
    if (framesGiven && o.screenshot.empty())
        return error = "--frames goes with --screenshot (a headless run is as long as --seconds)", false;
    if (o.keepFever && !o.autoplay) return error = "--fever goes with --autoplay", false;
    if (o.clockGiven && !o.headless && o.screenshot.empty())
        return error = "--clock goes with --headless or --screenshot (a window reads the real clock)", false;
    if (o.noSave && !o.savePath.empty()) return error = "--save and --no-save exclude each other", false;
    if (!o.exportSave.empty() && !o.importSave.empty())
        return error = "--export-save and --import-save exclude each other", false;
    // GameApp::Run does an export or import before it looks at noSave, so without this rule the
    // save file would be used anyway.
    if (o.noSave && (!o.exportSave.empty() || !o.importSave.empty()))
        return error = "--no-save has no save to export or import", false;
    if (o.headless && o.seconds < 0) return error = "--headless needs --seconds N", false;
    // A positive value is proof that the option was given, as the loop refuses 0.
    if (o.fps > 0 && (o.headless || !o.screenshot.empty()))
        return error = "--fps goes with the window (headless and screenshot runs step as fast as they can)",
               false;
    // The default of 30 is a normal value, so the set of given names is asked instead of the
    // field.
    if (given.count("--calm-fps") && (o.headless || !o.screenshot.empty()))
        return error =
                   "--calm-fps goes with the window (headless and screenshot runs step as fast as they can)",
               false;
    if (o.headless && !o.screenshot.empty())
        return error = "--headless and --screenshot exclude each other", false;
    if (given.count("--profile") && !o.autoplay) return error = "--profile goes with --autoplay", false;
    // Runs with the default profile too when none was given. After the rule above, a profile
    // chosen by the user implies autoplay.
    if (PlayerProfile::Named(o.profile).Closes()) {
        // Closing the game between visits is a real quit and start on a save file.
        if (!o.headless) return error = "--profile " + o.profile + " needs --headless", false;
        // ReopenGame opens the save file without looking at noSave, so this rule also keeps a
        // --no-save run from touching that file.
        if (o.noSave)
            return error = "--profile " + o.profile + " closes the game and needs a save, not --no-save",
                   false;
    }
    // RunHeadless acts on this switch and the next; the window and screenshot loops do not look at
    // them.
    if (o.progress && !o.headless) return error = "--progress goes with --headless", false;
    if (o.stopWhenDone && !o.headless) return error = "--stop-when-done goes with --headless", false;
    return true;
}
