// The analytics package as the game sees it: one initialisation call at start-up. Nothing is
// collected and nothing leaves the machine; the call is only recorded and logged.
#pragma once

class Analytics {
public:
    // Logs "analytics initialised (local only)" the first time; later calls do nothing.
    static void Initialize();
    [[nodiscard]] static bool IsInitialized();
    // Forgets the initialisation (tests).
    static void Reset();
};
