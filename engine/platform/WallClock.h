// The device's calendar clock: seconds since the Unix epoch. The game reads it for what happens
// while it is closed (the time away between two sessions); tests and headless runs set their own
// source so that a run repeats exactly and a simulated absence takes no real time.
#pragma once
#include <functional>

class WallClock {
public:
    // Seconds since 1970-01-01 UTC from the current source.
    [[nodiscard]] static double Now();
    // Replaces the source; an empty function restores the system clock.
    static void SetSource(std::function<double()> source);

private:
    static std::function<double()>& Source();
};
