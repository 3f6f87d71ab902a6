// What a run of the play scene has done, counted from the game's own events for the run report:
// pick strikes, fever starts, loot pieces thrown out, swept and lost, shop pay-outs and the
// crowd's purchases, the sim times of the first purchase, the first dig, every new layer, the
// first shop upgrade, each floor built and the finished building, and the longest stretch with
// nothing affordable. It only listens and reads; the game never knows it is there.
//
// Attach() puts it on an object of its own in a freshly built play scene; it subscribes when the
// scene starts, so every miner, ore node, shop and manager of the scene must exist by then
// (pooled loot pieces and passers-by are found as they appear). Times are seconds of scaled time
// since that start.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BuildButton;
class CrowdManager;
class CustomerManager;
class CustomerLogic;
class DigButton;
class DigManager;
class Farmer;
class LootableOre;
class Scene;
class SurfaceManager;
class UpgradeButton;

class RunStats : public Component {
public:
    static constexpr const char* OBJECT_NAME = "Run Stats";

    // Adds the counter to a play scene being built (inside or outside its batch).
    static RunStats& Attach(Scene& scene);
    // The counter of a scene, or nullptr when it has none.
    [[nodiscard]] static RunStats* Find(const Scene& scene);

    struct LayerTime {
        int layer = 0;
        double seconds = 0.0;
    };

    // Every pick strike of every miner (FarmerModel::OnRockHit).
    [[nodiscard]] long long Strikes() const { return strikes; }
    // Fevers begun from calm: a start raised while a fever already runs is a restart, not counted.
    [[nodiscard]] long long FeverStarts() const { return feverStarts; }
    // Ore completions; each throws out one piece.
    [[nodiscard]] long long LootSpawned() const { return lootSpawned; }
    // Pieces swept by a finger (counted as they start their flight; each pays at its end).
    [[nodiscard]] long long LootCollected() const { return lootCollected; }
    // Pieces that disappeared uncollected: thrown out, neither swept nor still in play.
    [[nodiscard]] long long LootDespawned() const;
    // Purchases of miners (unlocks; upgrades are not counted here, nor shopkeepers' unlocks).
    [[nodiscard]] long long MinersBought() const { return minersBought; }
    // Cash register completions, each one shopkeeper's pay-out.
    [[nodiscard]] long long ShopPayouts() const { return shopPayouts; }
    // Passers-by that bought: counted as they take up their bag.
    [[nodiscard]] long long CrowdPurchases() const { return crowdPurchases; }
    // The diner form: customers served (the first shop's served event) and the longest line seen;
    // HasDiner() is false in the street form.
    [[nodiscard]] bool HasDiner() const { return hasDiner; }
    // The scene's diner, or nullptr.
    [[nodiscard]] const CustomerManager* Diner() const;
    [[nodiscard]] long long CustomersServed() const { return customersServed; }
    [[nodiscard]] int LongestLine() const { return longestLine; }
    // When the first customer of this run was served; -1 until then (and in the street form).
    [[nodiscard]] double FirstServedSeconds() const { return firstServedSeconds; }
    // The diner's table openings made in this run (not those replayed at start), in order:
    // `layer` holds the table count the opening reached.
    [[nodiscard]] const std::vector<LayerTime>& TableTimes() const { return tableTimes; }

    // -1 until it happens.
    [[nodiscard]] double FirstBuySeconds() const { return firstBuySeconds; }
    [[nodiscard]] double FirstDigSeconds() const { return firstDigSeconds; }
    // An upgrade of any shopkeeper, the one that levels it up included.
    [[nodiscard]] double FirstShopUpgradeSeconds() const { return firstShopUpgradeSeconds; }
    // When floor 1 or 2 was built in this run; -1 for any other floor.
    [[nodiscard]] double FloorBuiltSeconds(int floor) const;
    // The top floor built and its shopkeeper at the maximum level.
    [[nodiscard]] double BuildingCompleteSeconds() const { return buildingCompleteSeconds; }
    // One entry per dig, in order.
    [[nodiscard]] const std::vector<LayerTime>& LayerTimes() const { return layerTimes; }

    // The longest stretch so far (the current one included) in which the balance covered no
    // purchase on offer: a miner's buy or upgrade below the top level, the dig, the shop's
    // upgrade or a build. Measured until nothing is left to buy (layer 9 dug, the building
    // complete, every miner at the top level); 0 when there was none.
    [[nodiscard]] double LongestWaitSeconds() const { return longestWaitSeconds; }
    // Where that stretch began; -1 when there was none.
    [[nodiscard]] double LongestWaitFromSeconds() const { return longestWaitFrom; }
    // Seconds since the scene started.
    [[nodiscard]] double Elapsed() const;

    void Start() override;
    // Loot pieces and passers-by are objects made long after the scene started: they are
    // watched by polling, after the frame's flights and purchases and before the next frame's
    // hand-outs; so is what the wallet can pay for.
    void LateUpdate() override;

private:
    struct Piece {
        Ref<LootableOre> ore;
        bool lootedSeen = false;  // this life of the piece has been counted as swept
    };
    struct Passerby {
        Ref<CustomerLogic> logic;
        bool bought = false;
    };
    // What the offers on the screen allow right now.
    enum class Offers { Affordable, Unaffordable, None };

    void OnStrike() { ++strikes; }
    void OnCompleted();
    void OnShopPayout() { ++shopPayouts; }
    void OnCustomerServed();
    void OnTableOpened();
    void OnFeverStatus(bool on);
    void OnUnlock();
    void OnLayerDug(int layer);
    void OnShopUpgrade();
    void OnShopLevelUp();
    void OnSurfaceBuilt(int floor);
    void FindNewPieces();
    void WatchCrowd();
    void WatchWallet();
    [[nodiscard]] Offers LookAtOffers() const;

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
    bool hasDiner = false;
    bool feverOn = false;
    bool lookForPieces = false;
    double startTime = 0.0;
    double firstBuySeconds = -1.0;
    double firstDigSeconds = -1.0;
    double firstShopUpgradeSeconds = -1.0;
    double floorSeconds[2] = {-1.0, -1.0};
    double buildingCompleteSeconds = -1.0;
    std::vector<LayerTime> layerTimes;
    std::vector<Piece> pieces;

    Ref<CrowdManager> crowd;
    Ref<CustomerManager> diner;
    std::vector<Passerby> passersby;
    int crowdCountSeen = -1;

    Ref<DigManager> dig;
    Ref<DigButton> digButton;
    Ref<SurfaceManager> surface;
    Ref<UpgradeButton> shopUpgradeButton;
    Ref<BuildButton> buildButton;
    std::vector<Ref<Farmer>> miners;
    bool nothingLeft = false;
    double waitFrom = -1.0;
    double longestWaitSeconds = 0.0;
    double longestWaitFrom = -1.0;
};
