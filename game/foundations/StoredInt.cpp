// Clamping stored ints, with the warning that names the key.
#include "game/foundations/StoredInt.h"

#include <limits>

#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"

int StoredInt::Read(const std::string& key, int fallback, int low, int high) {
    // The fallback goes through the clamp too, so one outside low..high is itself changed and
    // warned about.
    return Clamp(key, Preferences::GetInt(key, fallback), low, high);
}

bool StoredInt::ReadFlag(const std::string& key) {
    const int stored = Preferences::GetInt(key, 0);
    if (stored != 0 && stored != 1)
        Log::Warning(key + " holds " + std::to_string(stored) + ", not 0 or 1; using 0");
    return stored == 1;
}

int StoredInt::Clamp(const std::string& key, int stored, int low, int high) {
    // Raising high first keeps the range from being empty: 5..3 becomes 5..5, any stored value
    // then yields 5, and the warning prints the adjusted bounds.
    if (high < low) high = low;
    const int used = stored < low ? low : (stored > high ? high : stored);
    if (used != stored)
        Log::Warning(key + " holds " + std::to_string(stored) + ", outside " + std::to_string(low) + ".." +
                     std::to_string(high) + "; using " + std::to_string(used));
    return used;
}

int StoredInt::Saturate(std::int64_t value) {
    // Compared while still 64-bit, since narrowing first would lose the high bits: 2147483648
    // comes out as 2147483647 instead of wrapping to a negative count.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
