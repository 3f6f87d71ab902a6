/*
 * Turns the simulator's command line into a SimulateOptions, or into a message saying what is
 * wrong with it. Wanted tells whether the simulator is asked for, Arguments strips the word or
 * flag that asked for it, and Parse reads what remains from left to right. Parse writes into the
 * options as it goes, so after a false return they may hold part of the line and must not be used.
 * The number helpers judge only whether a text is a number; the allowed ranges are checked in
 * Parse.
 */
#include "tools/SimulateOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "tools/PlayerProfile.h"

namespace {
// The whole text must be a number: "4h" leaves end on the h, and an empty text leaves end at the
// start. strtod also reads "inf" and "nan", which isfinite refuses, so the range checks in Parse
// never meet a NaN.
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str() && errno != ERANGE && std::isfinite(out);
}
// Base 10 is fixed, so "010" is ten and "0x10" is refused at the x. Reading into a long long lets
// Parse check the range before it narrows to int.
bool ParseInt(const std::string& s, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && end != s.c_str() && errno != ERANGE;
}
}  // namespace

const char* SimulateOptions::Usage() {
    // The defaults in brackets repeat the initial values in SimulateOptions, and the ranges repeat
    // the checks in Parse; change them together.
    return "usage: deepdig simulate [options]     (or deepdig --simulate [options])\n"
           "  plays the game headless with the bot over several seeds and player profiles, in\n"
           "  parallel processes, and writes report.html and simulate.json to the out folder\n"
           "  --hours H           simulated hours of each run (4)\n"
           "  --seeds N           seeds 1 to N (4)\n"
           "  --jobs N            runs at once (one per core)\n"
           "  --profiles LIST     comma-separated: active, casual, idle (all three)\n"
           "  --scene diner|crowd the shop's form (diner)\n"
           "  --design FILE       design data instead of the built-in content/design.toml\n"
           "  --compare FILE      a second design, shown beside the first on the same charts\n"
           "  --dt S              frame time of the runs, 0.001 to 0.25 (1/30; physics steps\n"
           "                      at 1/60 s whatever the frame time)\n"
           "  --compare-dt S      also run the active profile at this frame time and compare\n"
           "                      the milestones of both steps (0: not; the default)\n"
           "  --stop-when-done    end each run once nothing is left to buy\n"
           "  --out DIR           where the report goes (out/simulate)\n"
           "  --help\n";
}

// The bare word counts only as the first argument, while the flag counts at any place.
bool SimulateOptions::Wanted(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "simulate") return true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--simulate") return true;
    return false;
}

std::vector<std::string> SimulateOptions::Arguments(int argc, char** argv) {
    std::vector<std::string> out;
    // After the word form a later "--simulate" is kept, and Parse then refuses it as an unknown
    // option. In the flag form each "--simulate" is dropped, wherever it stands.
    const bool word = argc > 1 && std::string(argv[1]) == "simulate";
    for (int i = word ? 2 : 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!word && a == "--simulate") continue;
        out.push_back(a);
    }
    return out;
}

bool SimulateOptions::Parse(const std::vector<std::string>& args, SimulateOptions& o, std::string& error) {
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Fetches the value of option a and moves i past it. The reference a still names the
        // option afterwards, so messages built later show the right one. Options that take a value
        // may come once; repeated flags such as --stop-when-done do no harm and are not tracked.
        // The returns use the comma operator: the message is assigned, then false is returned.
        auto value = [&] {
            if (i + 1 >= args.size()) return error = a + " needs a value", false;
            if (!given.insert(a).second) return error = a + " is given twice", false;
            v = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--stop-when-done") {
            o.stopWhenDone = true;
        } else if (a == "--hours") {
            if (!value()) return false;
            if (!ParseDouble(v, o.hours) || !(o.hours > 0.0) || o.hours > MAX_HOURS)
                return error = "--hours needs a number above 0, up to 8760 (a year)", false;
        } else if (a == "--seeds") {
            if (!value()) return false;
            long long n;
            if (!ParseInt(v, n) || n < 1 || n > 1000)
                return error = "--seeds needs a whole number from 1 to 1000", false;
            o.seeds = static_cast<int>(n);
        } else if (a == "--jobs") {
            if (!value()) return false;
            long long n;
            if (!ParseInt(v, n) || n < 1 || n > 1024)
                return error = "--jobs needs a whole number from 1 to 1024", false;
            o.jobs = static_cast<int>(n);
        } else if (a == "--out") {
            if (!value()) return false;
            o.out = v;
            if (o.out.empty()) return error = "--out needs a folder", false;
        } else if (a == "--design" || a == "--compare") {
            if (!value()) return false;
            if (v.empty()) return error = a + " needs a file name", false;
            (a == "--design" ? o.design : o.compare) = v;
        } else if (a == "--profiles") {
            if (!value()) return false;
            o.profiles.clear();
            size_t from = 0;
            // Cuts the list at its commas: for "active,idle" the comma is at 6, so the first name
            // is characters 0 to 5 and the next search starts at 7. After a trailing comma, from
            // equals the length, where substr gives an empty name and does not throw.
            for (;;) {
                const size_t comma = v.find(',', from);
                const std::string name =
                    v.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                if (!PlayerProfile::IsNamed(name))
                    return error = "--profiles takes a comma-separated list of " + PlayerProfile::NameList(),
                           false;
                // A repeated name is dropped, keeping the first place, since it would only plan
                // the same runs again.
                bool twice = false;
                for (const std::string& p : o.profiles) twice = twice || p == name;
                if (!twice) o.profiles.push_back(name);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (a == "--scene") {
            if (!value()) return false;
            if (v != "diner" && v != "crowd") return error = "--scene needs diner or crowd", false;
            o.scene = v;
        } else if (a == "--dt" || a == "--compare-dt") {
            if (!value()) return false;
            double d;
            // Both options share one range, but 0 passes just for --compare-dt, where it switches
            // the comparison off.
            const bool second = a == "--compare-dt";
            if (!ParseDouble(v, d) ||
                (second ? !(d == 0.0 || (d >= 0.001 && d <= 0.25)) : !(d >= 0.001 && d <= 0.25)))
                return error = a + (second ? " needs 0 or a number from 0.001 to 0.25"
                                           : " needs a number from 0.001 to 0.25"),
                       false;
            (second ? o.compareDt : o.dt) = d;
        } else {
            return error = "unknown option " + a, false;
        }
    }
    // Filled in only after the loop, so callers get a list with the names written out whether or
    // not --profiles was given.
    if (o.profiles.empty())
        for (const char* n : PlayerProfile::NAMES) o.profiles.emplace_back(n);
    return true;
}
