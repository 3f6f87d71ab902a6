// The hand over the collect tray: shown from the start of a new game until the player collects
// a first loot piece. A save with experience in it has collected before and never shows it.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/hints/FirstTimeHint.h"

class LootableOre;

class SweepHint : public FirstTimeHint {
public:
    static constexpr const char* DONE_KEY = "HINT_SWEEP_DONE";

    SweepHint() { doneKey = DONE_KEY; }

    void Update() override;

protected:
    [[nodiscard]] bool Learnt() override;
    [[nodiscard]] bool Due() override { return true; }

private:
    // Pieces are pooled and only ever added: a scan now and then finds the new ones.
    static constexpr float SCAN_SECONDS = 0.25f;
    std::vector<Ref<LootableOre>> pieces;
    float sinceScan = SCAN_SECONDS;
};
