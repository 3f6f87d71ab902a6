/*
 * Derives income per second from the components as they stand in the scene. PerSecond adds Miners
 * and Shops, both reckoned in game time, and scales the sum to real time. Shops turns work steps
 * into pay-outs through each node's hit count; the shop served by the diner takes steps from
 * CustomersServedPerSecond.
 */
#include "game/player/EarningRates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerManager.h"
#include "game/loot/LootableData.h"
#include "game/workers/Farmable.h"
#include "game/workers/Miner.h"
#include "game/workers/Ore.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceManager.h"

namespace {
// Steps of a node per completion, as Farmable counts them.
double StepsPerCompletion(const Farmable& node) {
    // A hitsToLoot of 2.5 gives 3 steps. The result is never below 1, so Shops can divide by it.
    return node.hitsToLoot > 1.0f ? std::ceil(static_cast<double>(node.hitsToLoot)) : 1.0;
}
}  // namespace

BigAmount EarningRates::PerSecond(const Scene& scene) {
    // Looked for directly: CustomerManager::Instance() warns in a scene without a diner.
    const CustomerManager* diner = scene.FindFirst<CustomerManager>();
    const double timeScale = diner ? diner->timeSimulation : Time::TimeScale();
    // A negative scale counts as 0. So does NaN, because std::max returns its first argument when
    // the comparison fails.
    return (Miners(scene) + Shops(scene)) * std::max(0.0, timeScale);
}

BigAmount EarningRates::Miners(const Scene& scene) {
    BigAmount total;
    for (const Miner* miner : scene.FindAll<Miner>()) {
        const double strikes = miner->StrikesPerSecond();
        if (!(strikes > 0.0)) continue;
        BigAmount perStrike;
        for (const Ref<Farmable>& node : miner->farmables)
            if (const auto* ore = dynamic_cast<const Ore*>(node.Get()))
                perStrike = perStrike + ore->MoneyPerHit();
        // Each strike pays for all his ore nodes: with nodes worth 3 and 5 a hit, 2 strikes a
        // second earn 16.
        total = total + perStrike * strikes;
    }
    return total;
}

BigAmount EarningRates::Shops(const Scene& scene) {
    const CustomerManager* diner = scene.FindFirst<CustomerManager>();
    const bool street = scene.FindFirst<CrowdManager>() != nullptr;
    const SurfaceManager* surface = scene.FindFirst<SurfaceManager>();
    const Shopkeeper* servedByDiner = surface ? surface->FirstShopKeeper.Get() : nullptr;
    BigAmount total;
    for (const Shopkeeper* keeper : scene.FindAll<Shopkeeper>()) {
        if (!keeper->IsEarning() || !keeper->lootableData) continue;
        // Held at 0 so that a negative speed cannot eat into the steps added for customers below.
        double steps = street ? std::max(0.0f, keeper->Speed()) : 0.0;
        if (diner && keeper == servedByDiner) steps += CustomersServedPerSecond(*diner);
        if (!(steps > 0.0)) continue;
        double payouts = 0.0;
        for (const Ref<Farmable>& node : keeper->farmables)
            if (const Farmable* till = node.Get()) payouts += 1.0 / StepsPerCompletion(*till);
        if (!(payouts > 0.0)) continue;
        const int level = diner ? diner->CurrentUpgradeIndex() : keeper->CurrentLevel();
        // With 2 steps a second and registers paying every 4 and 5 steps, payouts is 0.25 + 0.2 =
        // 0.45, so the reward comes 0.9 times a second.
        total = total + keeper->lootableData->GetReward(level) * (steps * payouts);
    }
    return total;
}

double EarningRates::CustomersServedPerSecond(const CustomerManager& diner) {
    if (!diner.HasInitialized()) return 0.0;
    const double atOnce = std::min(static_cast<double>(diner.MaxActiveCustomers()),
                                   static_cast<double>(diner.BurgerJointSeats().size()));
    if (!(atOnce > 0.0)) return 0.0;
    // With 4 places, spawnInterval 2 and a wait of 10, spawning allows 0.5 and the seats 4 / 10,
    // so the rate is 0.4.
    double rate = diner.spawnInterval > 0.0f ? 1.0 / diner.spawnInterval : atOnce;
    if (diner.GetWaitTime() > 0.0f) rate = std::min(rate, atOnce / diner.GetWaitTime());
    return rate;
}
