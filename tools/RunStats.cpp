// Counting a run from the game's events, and watching the pooled loot pieces, the passers-by and
// what the wallet can pay for.
#include "tools/RunStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerLogic.h"
#include "game/customers/CustomerManager.h"
#include "game/feedback/FeverManager.h"
#include "game/foundations/SceneInstance.h"
#include "game/loot/LootableData.h"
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

// log10 of a positive amount, NaN for zero or less (a log scale has no place for them).
double Log10(BigAmount a) {
    if (!(a.Coefficient() > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return std::log10(a.Coefficient()) + 3.0 * static_cast<double>(a.Magnitude());
}

// An amount as a double: infinity past a double's range.
double Value(BigAmount a) { return a.Coefficient() * std::pow(1000.0, static_cast<double>(a.Magnitude())); }

bool Positive(BigAmount a) { return a > BigAmount::Zero(); }
}  // namespace

RunStats& RunStats::Attach(Scene& scene) {
    GameObject* object = scene.CreateObject(OBJECT_NAME);
    return *object->AddComponent<RunStats>();
}

RunStats* RunStats::Find(const Scene& scene) { return scene.FindFirst<RunStats>(true); }

double RunStats::Elapsed() const { return runSecondsAtStart + (Time::TimeSinceStart() - timeAtStart); }

double RunStats::FloorBuiltSeconds(int floor) const {
    return floor == 1 || floor == 2 ? record.floorSeconds[floor - 1] : -1.0;
}

BigAmount RunStats::LandedLoot() const {
    BigAmount sum;
    for (const Piece& p : pieces) {
        const LootableOre* ore = p.ore.Get();
        if (p.lootedSeen && p.sweptData &&
            !(ore && ore->GetGameObject()->ActiveInHierarchy() && ore->IsLooted()))
            sum = sum + p.sweptData->GetReward();
    }
    return sum;
}

BigAmount RunStats::EarnedByLoot() const { return record.earnedByLoot + LandedLoot(); }

BigAmount RunStats::EarnedOther() const {
    const BigAmount rest =
        record.earnedInAll - record.earnedByStrikes - record.earnedByShops - EarnedByLoot();
    // What is left of rounding is not money.
    return rest > record.earnedInAll * 1e-9 ? rest : BigAmount::Zero();
}

void RunStats::Resume(const RunRecord& earlier, double runSeconds) {
    record = earlier;
    resumed = true;
    runSecondsAtStart = runSeconds;
    timeAtStart = Time::TimeSinceStart();
}

const RunRecord& RunStats::CloseSession() {
    // The flights that ended since the last look have paid.
    WatchPieces();
    const double now = Elapsed();
    EndWait(now);
    TakeSample();
    if (const Player* player = SceneInstance<Player>::Find())
        record.balanceAtClose = player->Money().Balance();
    record.sessions = Sessions();
    return record;
}

std::vector<RunRecord::Session> RunStats::Sessions() const {
    std::vector<RunRecord::Session> out = record.sessions;
    // The record holds this session already once it has been closed.
    if (out.empty() || out.back().fromSeconds != runSecondsAtStart)
        out.push_back({runSecondsAtStart, Elapsed(), framesThisSession});
    else
        out.back() = {runSecondsAtStart, Elapsed(), framesThisSession};
    return out;
}

std::vector<RunRecord::Wait> RunStats::Waits() const {
    std::vector<RunRecord::Wait> out = record.waits;
    if (waitFrom >= 0.0 && Elapsed() - waitFrom >= LISTED_WAIT_SECONDS)
        out.push_back({waitFrom, Elapsed() - waitFrom});
    return out;
}

long long RunStats::LootDespawned() const {
    long long inPlay = 0;
    for (const Piece& p : pieces) {
        const LootableOre* ore = p.ore.Get();
        if (ore && ore->GetGameObject()->ActiveInHierarchy() && !ore->IsLooted()) ++inPlay;
    }
    const long long lost = record.lootSpawned - record.lootCollected - inPlay;
    return lost > 0 ? lost : 0;
}

void RunStats::Start() {
    // A resumed count keeps the run's time it was given, and the frames in between (a start-up
    // scene) belong to it; the frame the scene starts in counts from its start, as a fresh count
    // does.
    if (resumed) runSecondsAtStart = Elapsed() - Time::DeltaTime();
    timeAtStart = Time::TimeSinceStart();
    Scene& scene = GetScene();
    // Hidden sides hold miners too: include inactive objects.
    for (FarmerModel* model : scene.FindAll<FarmerModel>(true))
        model->OnRockHit.Subscribe(this, &RunStats::OnStrike);
    for (Ore* ore : scene.FindAll<Ore>(true)) {
        ore->OnProgressCompleted.Subscribe(this, &RunStats::OnCompleted);
        payers.push_back({ore, ore, false, false});
    }
    for (Farmer* farmer : scene.FindAll<Farmer>(true)) {
        // A shopkeeper is unlocked by a build, not bought.
        if (Shopkeeper* keeper = dynamic_cast<Shopkeeper*>(farmer)) {
            farmer->OnUpgrade.Subscribe(this, &RunStats::OnShopUpgrade);
            farmer->OnLevelUp.Subscribe(this, &RunStats::OnShopLevelUp);
            for (const Ref<Farmable>& till : keeper->farmables)
                if (Farmable* node = till.Get()) {
                    node->OnProgressCompleted.Subscribe(this, &RunStats::OnShopPayout);
                    payers.push_back({node, keeper, true, false});
                }
            continue;
        }
        farmer->OnUnlock.Subscribe(this, &RunStats::OnUnlock);
    }
    payersPending = true;
    LinkPayers();
    if (Player* player = SceneInstance<Player>::Find()) {
        lastBalance = player->Money().Balance();
        // Paid between the sessions, or at this start before the counter was there.
        if (resumed && lastBalance > record.balanceAtClose) {
            record.earnedInAll = record.earnedInAll + (lastBalance - record.balanceAtClose);
        }
        player->Money().OnPlayerBalanceChanged.Subscribe(this, &RunStats::OnBalanceChanged);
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
    for (LootableOre* ore : scene.FindAll<LootableOre>(true))
        if (knownPieces.insert(ore).second) pieces.push_back({ore, false});
    firstTakesSeen = ObjectPool::FirstTakes();
    // The wait of a new session starts afresh; samples keep to their grid across sessions.
    waitFrom = -1.0;
    nextSampleAt = std::ceil(runSecondsAtStart / SAMPLE_SECONDS) * SAMPLE_SECONDS;
    TakeSample();
}

void RunStats::LinkPayers() {
    if (!payersPending) return;
    payersPending = false;
    for (Payer& p : payers) {
        if (p.linked) continue;
        Farmable* node = p.node.Get();
        const Component* payer = p.payer.Get();
        if (!node || !payer) {
            p.linked = true;
            continue;
        }
        // The payer subscribes in its start (a shopkeeper once unlocked); after it, this
        // counter's handler runs second and finds the gain made.
        const auto* keeper = p.shop ? static_cast<const Shopkeeper*>(payer) : nullptr;
        if (!payer->HasStarted() || (keeper && !keeper->IsUnlocked())) {
            payersPending = true;
            continue;
        }
        p.linked = true;
        if (p.shop)
            node->OnProgressCompleted.Subscribe(this, &RunStats::OnShopGain);
        else
            node->OnProgressMade.Subscribe(this, &RunStats::OnOreGain);
    }
}

void RunStats::OnBalanceChanged() {
    const Player* player = SceneInstance<Player>::Find();
    if (!player) return;
    const BigAmount balance = player->Money().Balance();
    const BigAmount change = balance - lastBalance;
    lastBalance = balance;
    unclaimedGain = BigAmount::Zero();
    if (Positive(change)) {
        unclaimedGain = change;
        record.earnedInAll = record.earnedInAll + change;
    } else if (change < BigAmount::Zero() && record.firstPurchaseSeconds < 0.0) {
        // Only purchases spend.
        record.firstPurchaseSeconds = Elapsed();
    }
}

void RunStats::OnOreGain() {
    record.earnedByStrikes = record.earnedByStrikes + unclaimedGain;
    unclaimedGain = BigAmount::Zero();
}

void RunStats::OnShopGain() {
    record.earnedByShops = record.earnedByShops + unclaimedGain;
    unclaimedGain = BigAmount::Zero();
}

void RunStats::TakeSample() {
    RunRecord::Sample s;
    s.seconds = Elapsed();
    if (const Player* player = SceneInstance<Player>::Find())
        s.balanceLog10 = Log10(player->Money().Balance());
    s.strikes = Value(record.earnedByStrikes);
    s.loot = Value(EarnedByLoot());
    s.shops = Value(record.earnedByShops);
    s.other = Value(EarnedOther());
    if (const DigManager* d = dig.Get()) s.depth = d->LastDugLayer();
    if (const SurfaceManager* f = surface.Get()) s.floors = f->lastSurfaceLayer() + 1;
    if (const CustomerManager* d = diner.Get()) s.tables = d->CurrentUpgradeIndex();
    // Two samples at one moment (a session closed on the grid): the later one stands.
    if (!record.samples.empty() && record.samples.back().seconds >= s.seconds - 1e-9)
        record.samples.back() = s;
    else
        record.samples.push_back(s);
}

const CustomerManager* RunStats::Diner() const { return diner.Get(); }

void RunStats::OnCustomerServed() {
    if (record.customersServed++ == 0) record.firstServedSeconds = Elapsed();
}

void RunStats::OnTableOpened() {
    if (const CustomerManager* d = diner.Get())
        record.tableTimes.push_back({d->CurrentUpgradeIndex(), Elapsed()});
}

void RunStats::OnCompleted() {
    ++record.lootSpawned;
    // The ore takes its piece from the pool in its own handler, which may run after this one.
    lookForPieces = true;
}

void RunStats::OnFeverStatus(bool on) {
    if (on && !feverOn) ++record.feverStarts;
    feverOn = on;
}

void RunStats::OnUnlock() {
    ++record.minersBought;
    if (record.firstBuySeconds < 0.0) {
        record.firstBuySeconds = Elapsed();
        Log::Info("run: first miner bought at " + Seconds(record.firstBuySeconds));
    }
}

void RunStats::OnLayerDug(int layer) {
    const double at = Elapsed();
    if (record.firstDigSeconds < 0.0) record.firstDigSeconds = at;
    record.layerTimes.push_back({layer, at});
    Log::Info("run: layer " + std::to_string(layer) + " dug at " + Seconds(at));
}

void RunStats::OnShopUpgrade() {
    if (record.firstShopUpgradeSeconds >= 0.0) return;
    record.firstShopUpgradeSeconds = Elapsed();
    Log::Info("run: first shop upgrade at " + Seconds(record.firstShopUpgradeSeconds));
}

void RunStats::OnShopLevelUp() {
    // The upgrade that fills the experience raises the level-up alone.
    OnShopUpgrade();
    const SurfaceManager* s = surface.Get();
    if (record.buildingCompleteSeconds < 0.0 && s && s->ReachedMax()) {
        record.buildingCompleteSeconds = Elapsed();
        Log::Info("run: building complete at " + Seconds(record.buildingCompleteSeconds));
    }
}

void RunStats::OnSurfaceBuilt(int floor) {
    if (floor != 1 && floor != 2) return;
    record.floorSeconds[floor - 1] = Elapsed();
    Log::Info("run: floor " + std::to_string(floor) + " built at " + Seconds(record.floorSeconds[floor - 1]));
    // The new floor's shopkeeper links its till now.
    payersPending = true;
}

void RunStats::FindNewPieces() {
    lookForPieces = false;
    // A piece in play is a root of the scene (the pool parks the others under itself), and a
    // piece once seen stays known: only roots need a look, only after an ore completed, and only
    // when the pool has handed out a copy it never handed out before (a piece taken again is
    // known already).
    const uint64_t takes = ObjectPool::FirstTakes();
    if (takes == firstTakesSeen) return;
    firstTakesSeen = takes;
    for (GameObject* root : GetScene().Roots())
        if (LootableOre* ore = root->GetComponent<LootableOre>())
            if (knownPieces.insert(ore).second) pieces.push_back({ore, false});
}

void RunStats::WatchPieces() {
    // A swept piece flies for about a second before it pays and goes back to the pool, so one
    // look per frame cannot miss it. Its reward is paid as its flight ends: by the next look it
    // is back in the pool, or already out again on a new life (unlooted, perhaps of another
    // band, hence the data kept from the sweep).
    for (Piece& p : pieces) {
        const LootableOre* ore = p.ore.Get();
        if (!ore) continue;
        const bool inPlay = ore->GetGameObject()->ActiveInHierarchy();
        const bool flying = inPlay && ore->IsLooted();
        if (p.lootedSeen && !flying) {
            p.lootedSeen = false;
            if (p.sweptData) record.earnedByLoot = record.earnedByLoot + p.sweptData->GetReward();
            p.sweptData = nullptr;
        }
        if (flying && !p.lootedSeen) {
            p.lootedSeen = true;
            p.sweptData = ore->Data();
            ++record.lootCollected;
        }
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
            ++record.crowdPurchases;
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

void RunStats::EndWait(double now) {
    if (waitFrom >= 0.0 && now - waitFrom >= LISTED_WAIT_SECONDS)
        record.waits.push_back({waitFrom, now - waitFrom});
    waitFrom = -1.0;
}

void RunStats::WatchWallet() {
    if (nothingLeft) return;
    const double now = Elapsed();
    const Offers offers = LookAtOffers();
    if (offers == Offers::Affordable) {
        EndWait(now);
        return;
    }
    // Nothing on offer at all is the end of the game: the last layer dug, the building complete,
    // every miner at the top level. Past it, there is nothing to wait for.
    if (offers == Offers::None) {
        nothingLeft = true;
        EndWait(now);
        if (record.everythingMaxedSeconds < 0.0) record.everythingMaxedSeconds = now;
        return;
    }
    if (waitFrom < 0.0) waitFrom = now;
    if (now - waitFrom > record.longestWaitSeconds) {
        record.longestWaitSeconds = now - waitFrom;
        record.longestWaitFrom = waitFrom;
    }
}

void RunStats::LateUpdate() {
    ++framesThisSession;
    LinkPayers();
    if (lookForPieces) FindNewPieces();
    if (const CustomerManager* d = diner.Get())
        record.longestLine = std::max(record.longestLine, static_cast<int>(d->CustomersInLine().size()));
    WatchPieces();
    WatchCrowd();
    WatchWallet();
    if (Elapsed() >= nextSampleAt) {
        TakeSample();
        nextSampleAt += SAMPLE_SECONDS;
    }
}
