// The checks shared by every preferences backend.
#include "engine/prefs/PrefsStore.h"

#include <cmath>

#include "engine/platform/Log.h"

bool PrefsStore::IsStorable(const std::string& key, float value) {
    if (!std::isnan(value)) return true;
    Log::Warning("preferences: refused NaN for key \"" + key + "\"; it keeps its previous value");
    return false;
}
