// "Double tap for a fever!": shown once the player has played showAfter seconds without a
// fever, until the first fever starts.
#pragma once
#include "game/hints/FirstTimeHint.h"

class FeverHint : public FirstTimeHint {
public:
    static constexpr const char* DONE_KEY = "HINT_FEVER_DONE";

    // Seconds of play (scaled time, counted from this start of the game) before it shows.
    float showAfter = 60.0f;

    FeverHint() { doneKey = DONE_KEY; }

    void Update() override;

protected:
    [[nodiscard]] bool Learnt() override;
    [[nodiscard]] bool Due() override { return played >= showAfter; }

private:
    float played = 0.0f;
};
