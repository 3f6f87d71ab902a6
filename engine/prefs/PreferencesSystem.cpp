#include "engine/prefs/PreferencesSystem.h"

#include "engine/prefs/Preferences.h"

void PreferencesSystem::FrameEnd(Scene& /*scene*/) { Preferences::Flush(); }
