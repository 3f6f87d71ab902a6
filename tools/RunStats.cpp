// Counting a run from the game's events, and watching the pooled loot pieces.
#include "tools/RunStats.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/feedback/FeverManager.h"
#include "game/loot/LootableOre.h"
#include "game/workers/Farmer.h"
#include "game/workers/FarmerModel.h"
#include "game/workers/Ore.h"
#include "game/world/DigManager.h"

namespace {
std::string Seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f s", s);
    return buffer;
}
}  // namespace

RunStats& RunStats::Attach(Scene& scene) {
    GameObject* object = scene.CreateObject(OBJECT_NAME);
    return *object->AddComponent<RunStats>();
}

RunStats* RunStats::Find(const Scene& scene) { return scene.FindFirst<RunStats>(true); }

double RunStats::Elapsed() const { return Time::TimeSinceStart() - startTime; }

long long RunStats::LootDespawned() const {
    long long inPlay = 0;
    for (const Piece& p : pieces) {
        const LootableOre* ore = p.ore.Get();
        if (ore && ore->GetGameObject()->ActiveInHierarchy() && !ore->IsLooted()) ++inPlay;
    }
    const long long lost = lootSpawned - lootCollected - inPlay;
    return lost > 0 ? lost : 0;
}

void RunStats::Start() {
    startTime = Time::TimeSinceStart();
    Scene& scene = GetScene();
    // Hidden sides hold miners too: include inactive objects.
    for (FarmerModel* model : scene.FindAll<FarmerModel>(true))
        model->OnRockHit.Subscribe(this, &RunStats::OnStrike);
    for (Ore* ore : scene.FindAll<Ore>(true))
        ore->OnProgressCompleted.Subscribe(this, &RunStats::OnCompleted);
    for (Farmer* farmer : scene.FindAll<Farmer>(true)) farmer->OnUnlock.Subscribe(this, &RunStats::OnUnlock);
    if (FeverManager* fever = scene.FindFirst<FeverManager>(true)) {
        feverOn = fever->FeverOn();
        fever->OnFeverStatusChange.Subscribe(this, &RunStats::OnFeverStatus);
    }
    if (DigManager* dig = scene.FindFirst<DigManager>(true))
        dig->OnLayerDug.Subscribe(this, &RunStats::OnLayerDug);
    FindNewPieces();
}

void RunStats::OnCompleted() {
    ++lootSpawned;
    // The ore takes its piece from the pool in its own handler, which may run after this one.
    lookForPieces = true;
}

void RunStats::OnFeverStatus(bool on) {
    if (on && !feverOn) ++feverStarts;
    feverOn = on;
}

void RunStats::OnUnlock() {
    ++minersBought;
    if (firstBuySeconds < 0.0) {
        firstBuySeconds = Elapsed();
        Log::Info("run: first miner bought at " + Seconds(firstBuySeconds));
    }
}

void RunStats::OnLayerDug(int layer) {
    const double at = Elapsed();
    if (firstDigSeconds < 0.0) firstDigSeconds = at;
    layerTimes.push_back({layer, at});
    Log::Info("run: layer " + std::to_string(layer) + " dug at " + Seconds(at));
}

void RunStats::FindNewPieces() {
    lookForPieces = false;
    for (LootableOre* ore : GetScene().FindAll<LootableOre>(true)) {
        bool known = false;
        for (const Piece& p : pieces)
            if (p.ore.Get() == ore) {
                known = true;
                break;
            }
        if (!known) pieces.push_back({ore, false});
    }
}

void RunStats::LateUpdate() {
    if (lookForPieces) FindNewPieces();
    // A swept piece flies for about a second before it pays and goes back to the pool, so one
    // look per frame cannot miss it; a piece seen unlooted has started a new life.
    for (Piece& p : pieces) {
        const LootableOre* ore = p.ore.Get();
        if (!ore || !ore->GetGameObject()->ActiveInHierarchy()) continue;
        if (!ore->IsLooted()) {
            p.lootedSeen = false;
        } else if (!p.lootedSeen) {
            p.lootedSeen = true;
            ++lootCollected;
        }
    }
}
