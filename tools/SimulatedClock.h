// A calendar clock for headless runs: it stands still unless advanced, so a run repeats exactly
// and a closed game's hours pass at once. Install() makes it WallClock's source.
#pragma once
#include "engine/platform/WallClock.h"

class SimulatedClock {
public:
    // 2026-01-01 00:00:00 UTC: a fixed start, so every run sees the same dates.
    static constexpr double DEFAULT_START = 1767225600.0;

    explicit SimulatedClock(double start = DEFAULT_START) : now(start) {}
    ~SimulatedClock() { WallClock::SetSource({}); }
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    void Install() {
        WallClock::SetSource([this] { return now; });
    }
    void Advance(double seconds) { now += seconds; }
    [[nodiscard]] double Now() const { return now; }

private:
    double now;
};
