#include "engine/platform/FramePacer.h"

#include <cmath>

FramePacer::FramePacer(double full, double calmFps) : fullRate(full), calmRate(calmFps) {}

void FramePacer::Frame(double now, bool input, float viewPixelsPerSecond) {
    // The first frame counts as busy: the game has just appeared and is settling.
    if (!started || input || !(std::fabs(viewPixelsPerSecond) < FAST_PIXELS_PER_SECOND)) lastBusy = now;
    started = true;
    calm = calmRate > 0.0 && calmRate < fullRate && now - lastBusy >= HOLD_SECONDS;
}
