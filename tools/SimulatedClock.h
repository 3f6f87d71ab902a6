// A calendar clock for headless runs: it stands still unless advanced, so a run repeats exactly
// and a closed game's hours pass at once. Install() makes it WallClock's source; when it goes,
// the calendar stays where it stopped (the scene's close after the run still stamps that time,
// not the real one).
#pragma once
#include "engine/platform/WallClock.h"

class SimulatedClock {
public:
    // 2026-01-01 00:00:00 UTC: a fixed start, so every run sees the same dates.
    static constexpr double DEFAULT_START = 1767225600.0;

    explicit SimulatedClock(double start = DEFAULT_START) : start(start), now(start) {}
    ~SimulatedClock() {
        WallClock::SetSource([end = now] { return end; });
    }
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    void Install() {
        WallClock::SetSource([this] { return now; });
    }
    void Advance(double seconds) { now += seconds; }
    // The start plus this many seconds.
    void SetElapsed(double seconds) { now = start + seconds; }
    [[nodiscard]] double Now() const { return now; }

private:
    double start;
    double now;
};
