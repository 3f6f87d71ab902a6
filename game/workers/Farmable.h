// A production node: counts its worker's hits, completes every hitsToLoot hits and keeps the
// count in the preferences store. Ore and CashRegister give the hits and completions meaning.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Farmable : public Component {
public:
    Event<> OnProgressCompleted;
    Event<> OnProgressMade;

    // The roster's number; 0 until Init.
    [[nodiscard]] int ID() const { return id; }

    // Hits per completion, compared as a float: 2.5 completes on every third hit, 1 or less on
    // every hit.
    float hitsToLoot = 0.0f;

    // Numbers the node and restores its count. Only numbered nodes save: a node the roster
    // never numbers (a shop's cash register) would otherwise write its count under ID 0 and
    // overwrite the first ore node's. Such a node counts in memory only. A stored count below
    // 0 or at or past hitsToLoot is clamped, with a warning; so hitsToLoot must be set first.
    void Init(int id);

    // One hit. Handlers of both events run before the count is stored.
    virtual void Progress();
    // Level-aware hit; no node kind gives it behaviour.
    virtual void Progress(int level);

    [[nodiscard]] int CurrentHits() const { return currentHits; }
    [[nodiscard]] bool IsNumbered() const { return numbered; }

protected:
    static constexpr const char* CURRENT_PROGRESS_PREFIX = "CURRENT_FARMABLE_PROGRESS_";

    [[nodiscard]] bool hasReachedFull() const { return hitsToLoot <= static_cast<float>(currentHits); }

    int currentHits = 0;

private:
    int id = 0;
    bool numbered = false;
};
