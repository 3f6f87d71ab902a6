// Counting a run from the game's events, and watching the pooled loot pieces, the passers-by and
// what the wallet can pay for.
#include "tools/RunStats.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerLogic.h"
#include "game/customers/CustomerManager.h"
#include "game/feedback/FeverManager.h"
#include "game/foundations/SceneInstance.h"
#include "game/loot/LootableOre.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/ui/BuildButton.h"
#include "game/ui/DigButton.h"
#include "game/ui/UpgradeButton.h"
#include "game/workers/CashRegister.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"
#include "game/workers/FarmerModel.h"
#include "game/workers/Ore.h"
#include "game/world/DigManager.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceManager.h"

namespace {
std::string Seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f s", s);
    return buffer;
}

bool Shown(const Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
}  // namespace

RunStats& RunStats::Attach(Scene& scene) {
    GameObject* object = scene.CreateObject(OBJECT_NAME);
    return *object->AddComponent<RunStats>();
}

RunStats* RunStats::Find(const Scene& scene) { return scene.FindFirst<RunStats>(true); }

double RunStats::Elapsed() const { return Time::TimeSinceStart() - startTime; }

double RunStats::FloorBuiltSeconds(int floor) const {
    return floor == 1 || floor == 2 ? floorSeconds[floor - 1] : -1.0;
}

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
    for (CashRegister* till : scene.FindAll<CashRegister>(true))
        till->OnProgressCompleted.Subscribe(this, &RunStats::OnShopPayout);
    for (Farmer* farmer : scene.FindAll<Farmer>(true)) {
        // A shopkeeper is unlocked by a build, not bought.
        if (dynamic_cast<Shopkeeper*>(farmer)) {
            farmer->OnUpgrade.Subscribe(this, &RunStats::OnShopUpgrade);
            farmer->OnLevelUp.Subscribe(this, &RunStats::OnShopLevelUp);
            continue;
        }
        farmer->OnUnlock.Subscribe(this, &RunStats::OnUnlock);
    }
    if (FeverManager* fever = scene.FindFirst<FeverManager>(true)) {
        feverOn = fever->FeverOn();
        fever->OnFeverStatusChange.Subscribe(this, &RunStats::OnFeverStatus);
    }
    if (DigManager* d = scene.FindFirst<DigManager>(true)) {
        dig = d;
        d->OnLayerDug.Subscribe(this, &RunStats::OnLayerDug);
    }
    if (SurfaceManager* s = scene.FindFirst<SurfaceManager>(true)) {
        surface = s;
        s->OnSurfaceBuilt.Subscribe(this, &RunStats::OnSurfaceBuilt);
    }
    digButton = scene.FindFirst<DigButton>(true);
    shopUpgradeButton = scene.FindFirst<UpgradeButton>(true);
    buildButton = scene.FindFirst<BuildButton>(true);
    crowd = scene.FindFirst<CrowdManager>(true);
    if (CustomerManager* d = scene.FindFirst<CustomerManager>(true)) {
        diner = d;
        hasDiner = true;
        d->OnQueueUpdated.Subscribe(this, &RunStats::OnTableOpened);
        if (const SurfaceManager* s = surface.Get())
            if (Shopkeeper* first = s->FirstShopKeeper.Get())
                first->OnCustomerServed.Subscribe(this, &RunStats::OnCustomerServed);
    }
    // The roster is numbered when the mine starts, which is before this.
    if (const FarmManager* roster = scene.FindFirst<FarmManager>(true)) miners = roster->Farmers();
    FindNewPieces();
}

const CustomerManager* RunStats::Diner() const { return diner.Get(); }

void RunStats::OnCustomerServed() {
    if (customersServed++ == 0) firstServedSeconds = Elapsed();
}

void RunStats::OnTableOpened() {
    if (const CustomerManager* d = diner.Get()) tableTimes.push_back({d->CurrentUpgradeIndex(), Elapsed()});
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

void RunStats::OnShopUpgrade() {
    if (firstShopUpgradeSeconds >= 0.0) return;
    firstShopUpgradeSeconds = Elapsed();
    Log::Info("run: first shop upgrade at " + Seconds(firstShopUpgradeSeconds));
}

void RunStats::OnShopLevelUp() {
    // The upgrade that fills the experience raises the level-up alone.
    OnShopUpgrade();
    const SurfaceManager* s = surface.Get();
    if (buildingCompleteSeconds < 0.0 && s && s->ReachedMax()) {
        buildingCompleteSeconds = Elapsed();
        Log::Info("run: building complete at " + Seconds(buildingCompleteSeconds));
    }
}

void RunStats::OnSurfaceBuilt(int floor) {
    if (floor != 1 && floor != 2) return;
    floorSeconds[floor - 1] = Elapsed();
    Log::Info("run: floor " + std::to_string(floor) + " built at " + Seconds(floorSeconds[floor - 1]));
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

void RunStats::WatchCrowd() {
    const CrowdManager* street = crowd.Get();
    if (!street) return;
    // A passer-by that leaves and one that comes in the same frame leave the count as it was;
    // the one gone is noticed a frame later, so either change sends for a new look.
    bool look = street->CurrentActiveCustomers() != crowdCountSeen;
    std::erase_if(passersby, [&](const Passerby& p) {
        if (p.logic) return false;
        look = true;
        return true;
    });
    crowdCountSeen = street->CurrentActiveCustomers();
    if (look)
        for (CustomerLogic* logic : GetScene().FindAll<CustomerLogic>(true)) {
            bool known = false;
            for (const Passerby& p : passersby) known = known || p.logic.Get() == logic;
            if (!known) passersby.push_back({logic, false});
        }
    // The bag is shown as the purchase ends, and stays until the passer-by is gone.
    for (Passerby& p : passersby) {
        const CustomerLogic* logic = p.logic.Get();
        const Transform* bag = logic ? logic->bagTransform.Get() : nullptr;
        if (!p.bought && bag && bag->GetGameObject()->ActiveSelf()) {
            p.bought = true;
            ++crowdPurchases;
        }
    }
}

RunStats::Offers RunStats::LookAtOffers() const {
    const Player* player = SceneInstance<Player>::Find();
    if (!player) return Offers::None;
    const PlayerMoney& money = player->Money();
    bool offered = false;
    auto offer = [&](BigAmount price) {
        offered = true;
        return money.HasMoney(price);
    };

    if (const FarmManager* roster = SceneInstance<FarmManager>::Find())
        for (const Ref<Farmer>& ref : miners) {
            const Farmer* f = ref.Get();
            if (!f) continue;
            // A locked miner is on offer while its side is shown: the next one in line.
            const bool buy = !f->IsUnlocked() && f->GetGameObject()->ActiveInHierarchy();
            const bool upgrade = f->IsUnlocked() && f->CurrentLevel() < roster->MaxFarmerLevel();
            if ((buy || upgrade) && offer(f->GetCost())) return Offers::Affordable;
        }
    const DigManager* d = dig.Get();
    if (d && !d->ReachedMax() && Shown(digButton.Get()) && offer(d->GetCurrentDigCost()))
        return Offers::Affordable;
    if (const SurfaceManager* s = surface.Get()) {
        if (Shown(shopUpgradeButton.Get()) && offer(s->GetCurrentUpgradeCost())) return Offers::Affordable;
        const BuildButton* b = buildButton.Get();
        if (Shown(b) && !b->InMaxState() && offer(s->GetCurrentBuildCost())) return Offers::Affordable;
    }
    return offered ? Offers::Unaffordable : Offers::None;
}

void RunStats::WatchWallet() {
    if (nothingLeft) return;
    const double now = Elapsed();
    const Offers offers = LookAtOffers();
    if (offers == Offers::Affordable) {
        waitFrom = -1.0;
        return;
    }
    // Nothing on offer at all is the end of the game: the last layer dug, the building complete,
    // every miner at the top level. Past it, there is nothing to wait for.
    if (offers == Offers::None) {
        nothingLeft = true;
        return;
    }
    if (waitFrom < 0.0) waitFrom = now;
    if (now - waitFrom > longestWaitSeconds) {
        longestWaitSeconds = now - waitFrom;
        longestWaitFrom = waitFrom;
    }
}

void RunStats::LateUpdate() {
    if (lookForPieces) FindNewPieces();
    if (const CustomerManager* d = diner.Get())
        longestLine = std::max(longestLine, static_cast<int>(d->CustomersInLine().size()));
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
    WatchCrowd();
    WatchWallet();
}
