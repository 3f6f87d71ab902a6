/*
 * Converts between Unix seconds and the whole-second offset from EPOCH kept under KEY, with Read
 * and Write holding to the same accepted range.
 */
#include "game/player/AwayStamp.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"

namespace {
constexpr int LOWEST = 0;
// The int range's top is where a damaged store clamps a larger number; the game stops short.
constexpr int HIGHEST = std::numeric_limits<int>::max() - 1;
}  // namespace

std::optional<double> AwayStamp::Read() {
    if (!Preferences::HasKey(KEY)) return std::nullopt;
    const int stored = Preferences::GetInt(KEY, -1);
    if (stored < LOWEST || stored > HIGHEST) {
        Log::Warning(std::string(KEY) + " holds " + std::to_string(stored) +
                     ", not a time the game writes; the time away earns nothing");
        return std::nullopt;
    }
    return EPOCH + stored;
}

bool AwayStamp::Write(double unixSeconds) {
    // Floored before the range test: half a second before EPOCH gives -1 and is refused, where a
    // plain cast would have made it 0.
    const double since = std::floor(unixSeconds - EPOCH);
    if (!(since >= LOWEST && since <= HIGHEST)) return false;
    Preferences::SetInt(KEY, static_cast<int>(since));
    return true;
}
