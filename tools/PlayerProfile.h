// How a simulated player plays: the bot's settings and when the game is open. "active" is the
// bot as it always was, sweeping at once, tapping for fevers, buying the cheapest affordable
// thing; "casual" opens the game for a few minutes every couple of hours, plays like "active"
// and leaves it closed in between; "idle" never sweeps and never fevers, it only buys.
#pragma once
#include <string>

#include "tools/AutoPlayer.h"

class PlayerProfile {
public:
    // The names Named() knows, in report order.
    static constexpr const char* NAMES[] = {"active", "casual", "idle"};
    static constexpr const char* DEFAULT_NAME = "active";

    std::string name;
    AutoPlayer::Settings settings;
    // Seconds the game stays open at each visit and closed after it; closedSeconds 0: it never
    // closes.
    double openSeconds = 0.0;
    double closedSeconds = 0.0;

    [[nodiscard]] static bool IsNamed(const std::string& name);
    // Throws std::invalid_argument for a name it does not know.
    [[nodiscard]] static PlayerProfile Named(const std::string& name);
    // "active, casual, idle".
    [[nodiscard]] static std::string NameList();

    [[nodiscard]] bool Closes() const { return closedSeconds > 0.0; }
    // Whether the game is open at `seconds` since the run began; visits start at 0.
    [[nodiscard]] bool OpenAt(double seconds) const;
    // Where the visit that `seconds` falls in ends (the open part), or where the closed stretch
    // it falls in ends.
    [[nodiscard]] double NextChange(double seconds) const;
};
