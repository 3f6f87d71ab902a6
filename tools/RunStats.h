// What a run of the play scene has done, counted from the game's own events for the run report
// and the simulator: pick strikes, fever starts, loot pieces thrown out, swept and lost, shop
// pay-outs and the crowd's purchases, the money earned by source, the sim times of the first
// purchase, the first dig, every new layer, the first shop upgrade, each floor built, the
// finished building and the end of everything to buy, the stretches with nothing affordable, and
// a sample of the balance, the earnings, the depth and the floors every SAMPLE_SECONDS. It only
// listens and reads; the game never knows it is there.
//
// Attach() puts it on an object of its own in a freshly built play scene; it subscribes when the
// scene starts, so every miner, ore node, shop and manager of the scene must exist by then
// (pooled loot pieces and passers-by are found as they appear). Times are seconds of scaled time
// since that start, or, after Resume(), since the start of the run it continues.
//
// Money by source: every change of the balance is seen through the wallet's event; a gain made
// inside an ore's strike or a till's pay-out is claimed by that source (this counter subscribes
// to a node only once the node's payer has subscribed, so its handler runs after the payment);
// loot is the reward of each swept piece as its flight ends; the rest is "other".
#pragma once
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"
#include "tools/RunRecord.h"

class BuildButton;
class CrowdManager;
class CustomerManager;
class CustomerLogic;
class DigButton;
class DigManager;
class Farmable;
class Farmer;
class LootableData;
class LootableOre;
class Ore;
class Scene;
class Shopkeeper;
class SurfaceManager;
class UpgradeButton;

class RunStats : public Component {
public:
    static constexpr const char* OBJECT_NAME = "Run Stats";
    // Seconds between two samples of the run.
    static constexpr double SAMPLE_SECONDS = 30.0;
    // Waits at least this long are listed one by one.
    static constexpr double LISTED_WAIT_SECONDS = 30.0;

    using LayerTime = RunRecord::LayerTime;

    // Adds the counter to a play scene being built (inside or outside its batch).
    static RunStats& Attach(Scene& scene);
    // The counter of a scene, or nullptr when it has none.
    [[nodiscard]] static RunStats* Find(const Scene& scene);

    // Continues a run whose game was closed: before the scene starts, takes what an earlier
    // scene's counter had recorded (see CloseSession) and counts on from runSeconds, which is
    // the run's time now (Time::TimeSinceStart() may lag it by the time the game was closed).
    void Resume(const RunRecord& earlier, double runSeconds);
    // Ends this scene's stretch of the run: the running wait is closed and a last sample taken;
    // the record returned is what Resume() takes in the next scene.
    [[nodiscard]] const RunRecord& CloseSession();
    [[nodiscard]] const RunRecord& Record() const { return record; }

    // Every pick strike of every miner (FarmerModel::OnRockHit).
    [[nodiscard]] long long Strikes() const { return record.strikes; }
    // Fevers begun from calm: a start raised while a fever already runs is a restart, not counted.
    [[nodiscard]] long long FeverStarts() const { return record.feverStarts; }
    // Ore completions; each throws out one piece.
    [[nodiscard]] long long LootSpawned() const { return record.lootSpawned; }
    // Pieces swept by a finger (counted as they start their flight; each pays at its end).
    [[nodiscard]] long long LootCollected() const { return record.lootCollected; }
    // Pieces that disappeared uncollected: thrown out, neither swept nor still in play.
    [[nodiscard]] long long LootDespawned() const;
    // Purchases of miners (unlocks; upgrades are not counted here, nor shopkeepers' unlocks).
    [[nodiscard]] long long MinersBought() const { return record.minersBought; }
    // Cash register completions, each one shopkeeper's pay-out.
    [[nodiscard]] long long ShopPayouts() const { return record.shopPayouts; }
    // Passers-by that bought: counted as they take up their bag.
    [[nodiscard]] long long CrowdPurchases() const { return record.crowdPurchases; }
    // The diner form: customers served (the first shop's served event) and the longest line seen;
    // HasDiner() is false in the street form.
    [[nodiscard]] bool HasDiner() const { return hasDiner; }
    // The scene's diner, or nullptr.
    [[nodiscard]] const CustomerManager* Diner() const;
    [[nodiscard]] long long CustomersServed() const { return record.customersServed; }
    [[nodiscard]] int LongestLine() const { return record.longestLine; }
    // When the first customer of this run was served; -1 until then (and in the street form).
    [[nodiscard]] double FirstServedSeconds() const { return record.firstServedSeconds; }
    // The diner's table openings made in this run (not those replayed at start), in order:
    // `layer` holds the table count the opening reached.
    [[nodiscard]] const std::vector<LayerTime>& TableTimes() const { return record.tableTimes; }

    // -1 until it happens.
    [[nodiscard]] double FirstBuySeconds() const { return record.firstBuySeconds; }
    // The first spend of any kind: a miner, an upgrade, a dig, the shop.
    [[nodiscard]] double FirstPurchaseSeconds() const { return record.firstPurchaseSeconds; }
    [[nodiscard]] double FirstDigSeconds() const { return record.firstDigSeconds; }
    // An upgrade of any shopkeeper, the one that levels it up included.
    [[nodiscard]] double FirstShopUpgradeSeconds() const { return record.firstShopUpgradeSeconds; }
    // When floor 1 or 2 was built in this run; -1 for any other floor.
    [[nodiscard]] double FloorBuiltSeconds(int floor) const;
    // The top floor built and its shopkeeper at the maximum level.
    [[nodiscard]] double BuildingCompleteSeconds() const { return record.buildingCompleteSeconds; }
    // When nothing was left to buy (see LongestWaitSeconds).
    [[nodiscard]] double EverythingMaxedSeconds() const { return record.everythingMaxedSeconds; }
    // One entry per dig, in order.
    [[nodiscard]] const std::vector<LayerTime>& LayerTimes() const { return record.layerTimes; }

    // Money earned so far by source.
    [[nodiscard]] BigAmount EarnedByStrikes() const { return record.earnedByStrikes; }
    [[nodiscard]] BigAmount EarnedByLoot() const;
    [[nodiscard]] BigAmount EarnedByShops() const { return record.earnedByShops; }
    [[nodiscard]] BigAmount EarnedOther() const;

    // The longest stretch so far (the current one included) in which the balance covered no
    // purchase on offer: a miner's buy or upgrade below the top level, the dig, the shop's
    // upgrade or a build. Measured until nothing is left to buy (layer 9 dug, the building
    // complete, every miner at the top level); 0 when there was none. A stretch ends with its
    // scene: the time the game is closed is no wait.
    [[nodiscard]] double LongestWaitSeconds() const { return record.longestWaitSeconds; }
    // Where that stretch began; -1 when there was none.
    [[nodiscard]] double LongestWaitFromSeconds() const { return record.longestWaitFrom; }
    // Every wait of at least LISTED_WAIT_SECONDS, the running one included.
    [[nodiscard]] std::vector<RunRecord::Wait> Waits() const;
    [[nodiscard]] const std::vector<RunRecord::Sample>& Samples() const { return record.samples; }
    // This scene's stretch of the run and the earlier ones.
    [[nodiscard]] std::vector<RunRecord::Session> Sessions() const;
    // Seconds since the run started.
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
        const LootableData* sweptData = nullptr;
    };
    struct Passerby {
        Ref<CustomerLogic> logic;
        bool bought = false;
    };
    // A node whose gains this counter claims, once its payer has subscribed to it.
    struct Payer {
        Ref<Farmable> node;
        Ref<Component> payer;
        bool shop = false;
        bool linked = false;
    };
    // What the offers on the screen allow right now.
    enum class Offers { Affordable, Unaffordable, None };

    void OnStrike() { ++record.strikes; }
    void OnCompleted();
    void OnShopPayout() { ++record.shopPayouts; }
    void OnCustomerServed();
    void OnTableOpened();
    void OnFeverStatus(bool on);
    void OnUnlock();
    void OnLayerDug(int layer);
    void OnShopUpgrade();
    void OnShopLevelUp();
    void OnSurfaceBuilt(int floor);
    void OnBalanceChanged();
    void OnOreGain();
    void OnShopGain();
    void LinkPayers();
    void FindNewPieces();
    void WatchPieces();
    void WatchCrowd();
    void WatchWallet();
    void EndWait(double now);
    void TakeSample();
    [[nodiscard]] Offers LookAtOffers() const;
    // The rewards of swept pieces whose flight has ended since the last look.
    [[nodiscard]] BigAmount LandedLoot() const;

    RunRecord record;
    bool resumed = false;
    double runSecondsAtStart = 0.0;  // the run's time when this scene's counting began
    double timeAtStart = 0.0;        // Time::TimeSinceStart() then
    double nextSampleAt = 0.0;
    long long framesThisSession = 0;

    bool hasDiner = false;
    bool feverOn = false;
    bool lookForPieces = false;
    // ObjectPool::FirstTakes() at the last look for new pieces.
    uint64_t firstTakesSeen = 0;
    std::vector<Piece> pieces;
    std::unordered_set<const LootableOre*> knownPieces;

    // The wallet as last seen, and the gain of its last change, until a source claims it.
    BigAmount lastBalance;
    BigAmount unclaimedGain;
    BigAmount gainedInAll;
    std::vector<Payer> payers;
    bool payersPending = false;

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
};
