/*
 * Turns a rate into a period and moves one stored deadline on by it each frame, so small
 * oversleeps do not add up.
 */
#include "engine/platform/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace {
FrameLimiter::Clock::duration PeriodOf(double framesPerSecond) {
    // Negated so that NaN also gives zero, which Limits() reads as no limit.
    if (!(framesPerSecond > 0.0)) return FrameLimiter::Clock::duration{0};
    return std::chrono::duration_cast<FrameLimiter::Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
}
}  // namespace

FrameLimiter::FrameLimiter(double framesPerSecond) : period(PeriodOf(framesPerSecond)) {}

void FrameLimiter::SetRate(double framesPerSecond) {
    const Clock::duration next = PeriodOf(framesPerSecond);
    if (next == period) return;
    period = next;
    // A deadline set with the old period must not carry over.
    started = false;
}

FrameLimiter::Clock::time_point FrameLimiter::Next(Clock::time_point now) {
    if (!Limits()) return now;
    // With period 16 and due 100, now 110 gives 116, while now 120 restarts and gives 136.
    if (!started || now - due > period) due = now;  // the first frame, or far behind
    started = true;
    due += period;
    return std::max(due, now);
}

void FrameLimiter::Wait() {
    if (!Limits()) return;
    const Clock::time_point now = Clock::now();
    const Clock::time_point next = Next(now);
    if (next > now) std::this_thread::sleep_until(next);
}
