/*
 * Holds one pause flag and stores it before raising the event, so listeners that call Paused()
 * read the new value.
 */
#include "engine/platform/AppPause.h"

namespace {
bool paused = false;
}  // namespace

Event<bool>& AppPause::OnPauseChanged() {
    static Event<bool> event;
    return event;
}

void AppPause::Set(bool value) {
    if (value == paused) return;
    paused = value;
    OnPauseChanged().Raise(value);
}

bool AppPause::Paused() { return paused; }

void AppPause::Reset() {
    paused = false;
    OnPauseChanged().Clear();
}
