// The three simulated players and their visiting hours.
#include "tools/PlayerProfile.h"

#include <cmath>
#include <stdexcept>

namespace {
// The casual player: three minutes every two hours.
constexpr double CASUAL_OPEN_SECONDS = 3.0 * 60.0;
constexpr double CASUAL_PERIOD_SECONDS = 2.0 * 3600.0;
}  // namespace

bool PlayerProfile::IsNamed(const std::string& name) {
    for (const char* n : NAMES)
        if (name == n) return true;
    return false;
}

std::string PlayerProfile::NameList() {
    std::string out;
    for (const char* n : NAMES) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

PlayerProfile PlayerProfile::Named(const std::string& name) {
    PlayerProfile p;
    p.name = name;
    // The defaults leave closedSeconds at 0, so this profile never closes.
    if (name == "active") return p;
    if (name == "casual") {
        p.openSeconds = CASUAL_OPEN_SECONDS;
        // The two parts add up to the period: 180 s open, then 7020 s closed.
        p.closedSeconds = CASUAL_PERIOD_SECONDS - CASUAL_OPEN_SECONDS;
        return p;
    }
    if (name == "idle") {
        p.settings.sweep = false;
        p.settings.feverInterval = 0.0f;
        return p;
    }
    throw std::invalid_argument("unknown player profile \"" + name + "\" (try: " + NameList() + ")");
}

bool PlayerProfile::OpenAt(double seconds) const {
    if (!Closes()) return true;
    const double period = openSeconds + closedSeconds;
    // The closing instant counts as closed: 7300 s is 100 s into its visit and open, while 180 s
    // is not below 180.
    return std::fmod(seconds, period) < openSeconds;
}

double PlayerProfile::NextChange(double seconds) const {
    // No finite time reaches infinity, so a caller never sees a change come due.
    if (!Closes()) return INFINITY;
    const double period = openSeconds + closedSeconds;
    // Start of the cycle that the time falls in. For the casual player 7300 gives 7200 and the
    // answer 7380; 500 gives 0 and the answer 7200.
    const double visit = std::floor(seconds / period) * period;
    return OpenAt(seconds) ? visit + openSeconds : visit + period;
}
