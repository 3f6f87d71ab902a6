// What a run of the play scene has done, counted from the game's own events for the run report:
// pick strikes, fever starts, loot pieces thrown out, swept and lost, and the sim times of the
// first purchase, the first dig and every new layer. It only listens and reads; the game never
// knows it is there.
//
// Attach() puts it on an object of its own in a freshly built play scene; it subscribes when the
// scene starts, so every miner, ore node and manager of the scene must exist by then (pooled loot
// pieces are found as they appear). Times are seconds of scaled time since that start.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LootableOre;
class Scene;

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
    // Purchases of miners (unlocks; upgrades are not counted here).
    [[nodiscard]] long long MinersBought() const { return minersBought; }

    // -1 until it happens.
    [[nodiscard]] double FirstBuySeconds() const { return firstBuySeconds; }
    [[nodiscard]] double FirstDigSeconds() const { return firstDigSeconds; }
    // One entry per dig, in order.
    [[nodiscard]] const std::vector<LayerTime>& LayerTimes() const { return layerTimes; }
    // Seconds since the scene started.
    [[nodiscard]] double Elapsed() const;

    void Start() override;
    // Loot pieces are pooled objects made long after the scene started: they are watched by
    // polling, after the frame's flights have moved and before the next frame's hand-outs.
    void LateUpdate() override;

private:
    struct Piece {
        Ref<LootableOre> ore;
        bool lootedSeen = false;  // this life of the piece has been counted as swept
    };

    void OnStrike() { ++strikes; }
    void OnCompleted();
    void OnFeverStatus(bool on);
    void OnUnlock();
    void OnLayerDug(int layer);
    void FindNewPieces();

    long long strikes = 0;
    long long feverStarts = 0;
    long long lootSpawned = 0;
    long long lootCollected = 0;
    long long minersBought = 0;
    bool feverOn = false;
    bool lookForPieces = false;
    double startTime = 0.0;
    double firstBuySeconds = -1.0;
    double firstDigSeconds = -1.0;
    std::vector<LayerTime> layerTimes;
    std::vector<Piece> pieces;
};
