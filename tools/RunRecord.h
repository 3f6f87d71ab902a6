// What RunStats has counted so far, as plain data: kept apart from the component so that a run
// which closes the game and starts it again (a player who comes back later) carries it into the
// next play scene. Times are seconds since the run began; -1 for what has not happened.
#pragma once
#include <vector>

#include "game/foundations/BigAmount.h"

struct RunRecord {
    struct LayerTime {
        int layer = 0;
        double seconds = 0.0;
    };
    // Where the game stood at one moment: the balance as log10 (so any amount fits), the money
    // earned so far by source, the deepest dug layer, the floors built and the diner's tables.
    struct Sample {
        double seconds = 0.0;
        double balanceLog10 = 0.0;
        double strikes = 0.0;
        double loot = 0.0;
        double shops = 0.0;
        double other = 0.0;
        int depth = 0;
        int floors = 0;
        int tables = 0;
    };
    // A stretch in which the balance covered nothing on offer.
    struct Wait {
        double fromSeconds = 0.0;
        double seconds = 0.0;
    };
    // One stretch of the game being open.
    struct Session {
        double fromSeconds = 0.0;
        double toSeconds = 0.0;
        long long frames = 0;
    };

    long long strikes = 0;
    long long feverStarts = 0;
    long long lootSpawned = 0;
    long long lootCollected = 0;
    long long minersBought = 0;
    long long shopPayouts = 0;
    long long crowdPurchases = 0;
    long long customersServed = 0;
    int longestLine = 0;
    double firstServedSeconds = -1.0;
    std::vector<LayerTime> tableTimes;
    double firstBuySeconds = -1.0;
    double firstPurchaseSeconds = -1.0;
    double firstDigSeconds = -1.0;
    double firstShopUpgradeSeconds = -1.0;
    double floorSeconds[2] = {-1.0, -1.0};
    double buildingCompleteSeconds = -1.0;
    double everythingMaxedSeconds = -1.0;
    std::vector<LayerTime> layerTimes;

    // Money paid into the wallet, in all and by where it came from: ore strikes, swept loot and
    // the shops' pay-outs; the rest is money the game paid on its own (such as for time away).
    BigAmount earnedInAll;
    BigAmount earnedByStrikes;
    BigAmount earnedByLoot;
    BigAmount earnedByShops;
    // The balance when the last session closed: a gain found at the next start was paid between.
    BigAmount balanceAtClose;

    double longestWaitSeconds = 0.0;
    double longestWaitFrom = -1.0;
    // Every wait of at least RunStats::LISTED_WAIT_SECONDS that has ended, in order.
    std::vector<Wait> waits;
    std::vector<Sample> samples;
    std::vector<Session> sessions;
};
