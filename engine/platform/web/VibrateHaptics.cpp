/*
 * Turns a kind of pulse into a browser vibration pattern and counts the pulses the browser
 * accepts.
 */
#include "engine/platform/web/VibrateHaptics.h"

#include <emscripten.h>

// True when the browser took the pattern.
// clang-format off
EM_JS(int, dd_vibrate, (int first, int gap, int second), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    try {
        // A second length of 0 sends one number, a single buzz, instead of an on-off-on list.
        return navigator.vibrate(second > 0 ? [first, gap, second] : first) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

void VibrateHaptics::Pulse(Haptics::Kind kind) {
    const int ok = kind == Haptics::Kind::Success ? dd_vibrate(SUCCESS_MS, SUCCESS_GAP_MS, SUCCESS_MS)
                                                  : dd_vibrate(SOFT_IMPACT_MS, 0, 0);
    // ok is 0 or 1, so a refused pulse adds nothing.
    played += ok;
}
