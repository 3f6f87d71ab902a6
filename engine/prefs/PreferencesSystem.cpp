#include "engine/prefs/PreferencesSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"

void PreferencesSystem::FrameEnd(Scene& /*scene*/) {
    Preferences::Flush();
    // Play time: a frame that stalled (a suspended window) counts no longer than the longest frame.
    Preferences::Tick(std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime()));
}
