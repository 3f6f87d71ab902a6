// What the player's workers earn a second as they stand now, read from the scene's own
// components (no second model of the economy): each hired miner's pick strikes times his ore
// nodes' money per hit, and each earning shop's work steps over its registers' hits per pay-out
// times its reward. Loot pieces are left out: they pay only when a finger sweeps them up. A
// fever is left out too: it lasts only while the player keeps tapping.
#pragma once
#include "game/foundations/BigAmount.h"

class CustomerManager;
class Scene;

class EarningRates {
public:
    EarningRates() = delete;

    // Money a second of real time: miners and shops at the game's time scale (the diner's
    // timeSimulation, which it writes to the time scale every frame).
    [[nodiscard]] static BigAmount PerSecond(const Scene& scene);
    // Money a second of game time from every active, hired miner: Miner::StrikesPerSecond times
    // the money per hit of each node he strikes.
    [[nodiscard]] static BigAmount Miners(const Scene& scene);
    // Money a second of game time from every earning shop: in the street each shop works on its
    // own clock (speed steps a second); in the diner only the ground floor's shop works, once
    // per customer served. A register pays every hitsToLoot steps (rounded up; every step at 1
    // or less), the shopkeeper's reward at his level, in the diner at the tables open.
    [[nodiscard]] static BigAmount Shops(const Scene& scene);
    // Customers the diner serves a second of game time: one per spawnInterval, but no more than
    // its seats and its active-customer limit let eat at once, each for waitTime; none before
    // it has started spawning.
    [[nodiscard]] static double CustomersServedPerSecond(const CustomerManager& diner);
};
