// Whether the app runs in the background: its window hidden or minimised, or the system pausing
// it. The front end reports each change; the game keeps in the save what must outlive a process
// that the system may end while it is paused (a phone does that without warning).
#pragma once
#include "engine/core/Event.h"

class AppPause {
public:
    // Raised on every change, with true when the app goes to the background.
    [[nodiscard]] static Event<bool>& OnPauseChanged();
    // Raises OnPauseChanged when the state changes; the same state again does nothing.
    static void Set(bool paused);
    [[nodiscard]] static bool Paused();
    // In the foreground, with no listeners (tests, new runs).
    static void Reset();
};
