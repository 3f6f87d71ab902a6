// Paces a frame loop that nothing else holds back (a window without vsync, whose presents
// return at once): Wait() sleeps until the next frame is due, so the loop runs at the given
// rate instead of spinning a core. Frames keep a steady beat; one that ran late is not made
// up for with a burst of short ones.
//
//     FrameLimiter limiter(60);
//     for (;;) { Step(); limiter.Wait(); }
#pragma once
#include <chrono>

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // framesPerSecond <= 0: no limit, Wait() returns at once.
    explicit FrameLimiter(double framesPerSecond = 0.0);

    // A new rate (<= 0: no limit); the beat starts again from the next frame. The same rate
    // again changes nothing.
    void SetRate(double framesPerSecond);
    // Starts the beat again from the next frame (after a frame that came early).
    void Restart() { started = false; }
    [[nodiscard]] bool Limits() const { return period.count() > 0; }
    [[nodiscard]] Clock::duration Period() const { return period; }
    // When the next frame should start, for a frame that ends at now: one period after the
    // last one's start, or now when that is past. A loop more than a period behind starts its
    // beat again from now.
    Clock::time_point Next(Clock::time_point now);
    // Sleeps until Next(now).
    void Wait();

private:
    Clock::duration period{0};
    Clock::time_point due{};
    bool started = false;
};
