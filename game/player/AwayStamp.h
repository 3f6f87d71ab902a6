// The wall-clock time of the game's last committed frame, kept in the save so that the next
// start knows how long the game was closed. One int key under a prefix of its own, apart from the
// progress keys as the SETTINGS_ and HINT_ keys are: whole seconds since EPOCH, so that an int
// holds it up to 2088 where seconds since 1970 would end in 2038.
#pragma once
#include <optional>

class AwayStamp {
public:
    AwayStamp() = delete;

    static constexpr const char* KEY = "AWAY_LAST_SEEN";
    // 2020-01-01T00:00:00Z, in seconds since the Unix epoch.
    static constexpr double EPOCH = 1577836800.0;

    // The stored time in seconds since the Unix epoch. None when the key is absent or damaged:
    // below 0, or at either end of the int range (where a damaged store clamps what it cannot
    // read), neither of which the game writes; a damaged one is logged.
    [[nodiscard]] static std::optional<double> Read();
    // Stores unixSeconds, rounded down to a whole second. False, storing nothing, for a time the
    // key cannot hold (before 2020, from 2088 on, or not a number).
    static bool Write(double unixSeconds);
};
