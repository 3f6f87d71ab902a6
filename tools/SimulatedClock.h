// A calendar clock for headless runs and pictures: it stands still unless set on, so a run repeats exactly
// and a closed game's hours pass at once. Install() makes it WallClock's source; when it goes,
// the calendar stays where it stopped (the scene's close after the run still stamps that time,
// not the real one).
#pragma once
#include "engine/platform/WallClock.h"

class SimulatedClock {
public:
    // The calendar at the first frame (the app's --clock, 2026-01-01 unless given).
    explicit SimulatedClock(double start) : start(start), now(start) {}
    ~SimulatedClock() {
        WallClock::SetSource([end = now] { return end; });
    }
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    void Install() {
        WallClock::SetSource([this] { return now; });
    }
    // The start plus this many seconds.
    void SetElapsed(double seconds) { now = start + seconds; }
    [[nodiscard]] double Now() const { return now; }

private:
    double start;
    double now;
};
