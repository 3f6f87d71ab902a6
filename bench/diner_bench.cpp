// The whole diner game in one frame, headless: the mine of mine_bench (nine layers dug, 18 miners
// at level 10, a fever on, 100 loot pieces alive) under the full building of game_bench (three
// floors built, each floor's shopkeeper unlocked and at level 5), with the shop in its diner
// form. The start-up replay opens all ten tables; every seat is taken and a line waits at the
// counter, customers walking over the floors and riding the lift to their seats, eating and
// walking out.
//
// At the design's spawn interval (a customer every 3 +/- 1 s) the twenty seats never fill: a visit
// is over before the next few customers have come, and the diner settles at about five seats taken
// and nobody in line. The set-up spawns a customer every SPAWN_INTERVAL instead, so the diner runs
// at its limit: each released seat goes to the front of the line at once and the next customer
// comes the frame after. The design's totalMaxCustomers (3 a table, 30 with all ten tables open)
// leaves room for a line of ten and is kept.
//
// The diner's counters are sampled between timed frames (every TRIM_EVERY frames) and averaged;
// the ones ending in Min are the smallest sample.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/PlayBench.h"
#include "game/customers/BurgerCustomer.h"
#include "game/customers/CustomerManager.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceManager.h"

namespace {

using namespace play_bench;

constexpr int TOP_FLOOR = SurfaceManager::LAST_LAYER_INDEX;
constexpr int SHOPKEEPER_LEVEL = 5;
// Spawns in the set-up: well under the few seconds a seat takes to turn over.
constexpr float SPAWN_INTERVAL = 0.25f;
constexpr float SPAWN_OFFSET = 0.05f;
// Warming up goes on until the line holds at least this many with every seat taken.
constexpr int LINE_WANTED = 5;

// Customers served (the shop's served event), counted since the world was built.
long long served = 0;

CustomerManager* Diner(const Scene& scene) { return scene.FindFirst<CustomerManager>(); }
CustomerManager* Diner(PlayWorld& game) { return Diner(game.GetScene()); }

int OccupiedSeats(const CustomerManager& diner) {
    const std::vector<ShopSeat>& seats = diner.BurgerJointSeats();
    return static_cast<int>(
        std::count_if(seats.begin(), seats.end(), [](const ShopSeat& s) { return s.isOccupied; }));
}

bool DinerFull(const CustomerManager* diner) {
    if (!diner || diner->BurgerJointSeats().empty()) return false;
    return OccupiedSeats(*diner) == static_cast<int>(diner->BurgerJointSeats().size()) &&
           static_cast<int>(diner->CustomersInLine().size()) >= LINE_WANTED;
}

std::unique_ptr<PlayWorld> world;

PlayWorld& World() {
    if (world) return *world;
    world = std::make_unique<PlayWorld>(Progress{
        .lastSurfaceLayer = TOP_FLOOR,
        .shopkeeperLevel = SHOPKEEPER_LEVEL,
        .warmedUp = [] { return DinerFull(Diner(*Scene::Current())); },
        .form = PlayScene::Form::Diner,
        .prepare =
            [](Scene& scene) {
                if (CustomerManager* diner = scene.FindFirst<CustomerManager>()) {
                    diner->spawnInterval = SPAWN_INTERVAL;
                    diner->spawnRandomOffset = SPAWN_OFFSET;
                }
            },
    });
    for (Shopkeeper* keeper : world->GetScene().FindAll<Shopkeeper>())
        keeper->OnCustomerServed.Subscribe([] { ++served; });
    return *world;
}

// The diner as sampled between timed frames.
struct DinerWatch {
    int samples = 0;
    long long occupied = 0, seated = 0, line = 0, active = 0, present = 0;
    int occupiedMin = 1 << 30, lineMin = 1 << 30;

    void Sample(PlayWorld& game) {
        const CustomerManager* diner = Diner(game);
        if (!diner) return;
        ++samples;
        const int occ = OccupiedSeats(*diner);
        const int waiting = static_cast<int>(diner->CustomersInLine().size());
        occupied += occ;
        occupiedMin = std::min(occupiedMin, occ);
        line += waiting;
        lineMin = std::min(lineMin, waiting);
        active += diner->CurrentActiveCustomers();
        for (const BurgerCustomer* c : game.GetScene().FindAll<BurgerCustomer>()) {
            ++present;
            seated += c->state() == BurgerCustomerState::Eating ? 1 : 0;
        }
    }
};

void DescribeDiner(benchmark::State& state, PlayWorld& game, const DinerWatch& watch) {
    Describe(state, game);
    const SurfaceManager* surface = SurfaceManager::Instance();
    state.counters["floors"] = surface ? surface->lastSurfaceLayer() + 1 : 0;
    int keepers = 0;
    for (const Shopkeeper* k : game.GetScene().FindAll<Shopkeeper>())
        keepers += k->IsUnlocked() && k->CurrentLevel() == SHOPKEEPER_LEVEL ? 1 : 0;
    state.counters["shopkeepers"] = keepers;
    const CustomerManager* diner = Diner(game);
    if (!diner) return;
    state.counters["tables"] = diner->CurrentUpgradeIndex();
    state.counters["seats"] = static_cast<double>(diner->BurgerJointSeats().size());
    state.counters["maxActive"] = diner->MaxActiveCustomers();
    if (watch.samples == 0) {
        state.counters["occupied"] = OccupiedSeats(*diner);
        state.counters["line"] = static_cast<double>(diner->CustomersInLine().size());
        state.counters["active"] = diner->CurrentActiveCustomers();
        return;
    }
    const double n = watch.samples;
    state.counters["occupied"] = static_cast<double>(watch.occupied) / n;
    state.counters["occupiedMin"] = watch.occupiedMin;
    state.counters["eating"] = static_cast<double>(watch.seated) / n;
    state.counters["line"] = static_cast<double>(watch.line) / n;
    state.counters["lineMin"] = watch.lineMin;
    state.counters["active"] = static_cast<double>(watch.active) / n;
    state.counters["customers"] = static_cast<double>(watch.present) / n;
}

// One whole frame of the diner game. rain as in mine_bench.
void BM_DinerFrame(benchmark::State& state) {
    const bool rain = state.range(0) != 0;
    PlayWorld& game = World();
    DinerWatch watch;
    const long long servedBefore = served;
    if (!TimeFrames(state, game, rain, [&] { watch.Sample(game); })) return;
    DescribeDiner(state, game, watch);
    state.counters["served"] = static_cast<double>(served - servedBefore);
}

// The draw-list build of the same view alone (the still heap), sorted as a backend sorts it.
void BM_DinerDrawList(benchmark::State& state) {
    PlayWorld& game = World();
    game.KeepLoot(false);
    DrawList list;
    for (auto _ : state) TimedBuild(game, list);
    DescribeDiner(state, game, DinerWatch{});
    state.counters["commands"] = static_cast<double>(list.Size());
}
// In this order: the draw list is built from the still heap the first run leaves.
BENCHMARK(BM_DinerFrame)->ArgName("rain")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DinerDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DinerFrame)->ArgName("rain")->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv, world); }
