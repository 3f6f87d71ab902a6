/*
 * Reads the time through a replaceable function and falls back to the system clock while that
 * function is empty.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <utility>

double WallClock::Now() {
    if (const auto& source = Source()) {
        return source();
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

void WallClock::SetSource(std::function<double()> source) { Source() = std::move(source); }

std::function<double()>& WallClock::Source() {
    // Built on first use, so it exists before any caller touches it.
    static std::function<double()> source;
    return source;
}
