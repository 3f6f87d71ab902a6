// The building above the mine: what a stored top floor restores (floors, roofs, decorations,
// the top shopkeeper, the button on offer, the prices), how odd stored values are taken, and
// what a build does and in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/world/SurfaceTestKit.h"

namespace {

using SurfaceManagerTest = SurfaceTest;

// No floor is stored here, yet floor 0 counts as the top one, and its keeper is open because the
// kit sets startUnlocked on the ground floor alone. At level 0 that keeper can still be upgraded,
// so the upgrade button is offered and the build button stays hidden.
TEST_F(SurfaceManagerTest, NewGameBuildsTheGroundFloorAndOffersItsFirstUpgrade) {
    Start(0.0);
    EXPECT_FALSE(Preferences::HasKey(FLOOR_KEY));  // read at start, written only by a build
    EXPECT_EQ(surface->lastSurfaceLayer(), 0);
    EXPECT_TRUE(floors[0].object->ActiveSelf());
    EXPECT_TRUE(floors[0].roof->ActiveSelf());
    EXPECT_FALSE(floors[1].object->ActiveSelf());
    EXPECT_FALSE(floors[2].object->ActiveSelf());
    EXPECT_EQ(surface->LastUnlockedShopkeeper(), floors[0].keeper);
    EXPECT_EQ(surface->LastUnlockedShopkeeperID(), 0);
    EXPECT_TRUE(floors[0].keeper->IsUnlocked());
    EXPECT_TRUE(UpgradeShown());
    EXPECT_FALSE(BuildShown());
    // BuildPrice takes the number of the floor to be built, not of the top one: floor 1 costs 1000
    // + 1000 x 1 = 2000.
    EXPECT_TRUE(Same(surface->GetCurrentBuildCost(), BuildPrice(1)));
    EXPECT_TRUE(Same(surface->GetCurrentUpgradeCost(), UpgradePrice(0)));
    EXPECT_FLOAT_EQ(surface->LastSurfaceLayerPosY(), FloorY(0));
}

// The stored number is the index of the highest built floor, so -1 means that nothing is built and
// 0 means the ground floor alone.
struct StoredFloorCase {
    int stored;
};

class SurfaceManagerStoredFloor : public SurfaceTest,
                                  public ::testing::WithParamInterface<StoredFloorCase> {};

TEST_P(SurfaceManagerStoredFloor, ShowsTheBuiltFloorsWithoutTheRoofsUnderTheTop) {
    const int top = GetParam().stored;
    StoreTopFloor(top);
    // Starts at 1 because the ground floor's keeper unlocks itself. For a top floor of -1 or 0
    // nothing is stored.
    for (int f = 1; f <= top; ++f) StoreKeeper(f, 0);
    Start(0.0);

    EXPECT_EQ(surface->lastSurfaceLayer(), top);
    // The list holds every floor, built or not, so its size does not depend on the stored value.
    // The assertion stops the test before the loop could index past the end.
    ASSERT_EQ(surface->SortedLayers().size(), static_cast<size_t>(FLOORS));
    for (int f = 0; f < FLOORS; ++f) {
        SCOPED_TRACE("floor " + std::to_string(f));
        const TestFloor& floor = floors[static_cast<size_t>(f)];
        EXPECT_EQ(surface->SortedLayers()[static_cast<size_t>(f)].Get(), floor.layer);
        EXPECT_EQ(floor.object->ActiveSelf(), f <= top);
        // Only floors with another built on top lose their roof.
        EXPECT_EQ(floor.roof->ActiveSelf(), f >= top);
        // A keeper gets its number only when its floor is restored, so the ones above the top are
        // left out of this check.
        if (f <= top) {
            EXPECT_EQ(floor.keeper->ID(), f);
        }
    }
    // With nothing built there is no top floor to look up, and casting -1 to size_t would index
    // far outside the vector.
    if (top >= 0) {
        EXPECT_EQ(surface->LastUnlockedShopkeeper(), floors[static_cast<size_t>(top)].keeper);
        EXPECT_EQ(surface->LastUnlockedShopkeeperID(), top);
        EXPECT_FLOAT_EQ(surface->LastSurfaceLayerPosY(), FloorY(top));
    } else {
        EXPECT_EQ(surface->LastUnlockedShopkeeper(), nullptr);
        // Zero is the value for no floor at all. It cannot be mistaken for a real floor, since the
        // lowest one stands at 2.5.
        EXPECT_FLOAT_EQ(surface->LastSurfaceLayerPosY(), 0.0f);
    }
    // Runs from BuildPrice(0) = 1000 with nothing built to BuildPrice(3) = 4000 on the full
    // building: the price is still computed when there is no floor left to build.
    EXPECT_TRUE(Same(surface->GetCurrentBuildCost(), BuildPrice(top + 1)));
}

INSTANTIATE_TEST_SUITE_P(Floors, SurfaceManagerStoredFloor,
                         ::testing::Values(StoredFloorCase{-1}, StoredFloorCase{0}, StoredFloorCase{1},
                                           StoredFloorCase{2}));

TEST_F(SurfaceManagerTest, NothingBuiltOffersTheFirstFloorAtTheCurvesFirstPrice) {
    StoreTopFloor(-1);
    Start(1000.0);
    EXPECT_TRUE(BuildShown());
    EXPECT_FALSE(MaxMarkerShown());
    EXPECT_FALSE(UpgradeShown());
    EXPECT_FALSE(XPBarShown());
    EXPECT_EQ(buildPrice->text, "<sprite=0>1K");
    EXPECT_TRUE(buildWidget->interactable);  // the balance is exactly the price
    // The ground floor's shopkeeper was never initialised, so it has no save keys to read.
    EXPECT_FALSE(floors[0].keeper->IsUnlocked());
}

// Pairs the number found in the preferences with the top floor the manager must work with. Equal
// numbers mark the cases that need no correction.
struct ClampCase {
    int stored;
    int used;
};

class SurfaceManagerOutOfRange : public SurfaceTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SurfaceManagerOutOfRange, StoredFloorIsClampedWithOneWarning) {
    StoreTopFloor(GetParam().stored);
    // Keepers are stored for both upper floors whatever the case, so a value clamped down to 2
    // finds progress for each floor it restores.
    for (int f = 1; f <= 2; ++f) StoreKeeper(f, 0);
    Start(0.0);
    EXPECT_EQ(surface->lastSurfaceLayer(), GetParam().used);
    int warnings = 0;
    // Lines are picked by the preference key they mention, so unrelated log output does not
    // disturb the count.
    for (const Log::Line& line : logged.Lines())
        if (line.text.find(FLOOR_KEY) != std::string::npos) {
            EXPECT_EQ(line.level, Log::Level::Warning);
            ++warnings;
        }
    // The in-range cases, -1 and 2, must pass without a word; the others warn exactly once.
    EXPECT_EQ(warnings, GetParam().stored == GetParam().used ? 0 : 1);
    for (int f = 0; f < FLOORS; ++f)
        EXPECT_EQ(floors[static_cast<size_t>(f)].object->ActiveSelf(), f <= GetParam().used);
    // The stored value is left as it was until the next build.
    EXPECT_EQ(Preferences::GetInt(FLOOR_KEY), GetParam().stored);
}

// -2 and 3 lie just outside the valid range of -1 to 2, and -1 and 2 are its two ends. -7 and 40
// show that the distance does not matter.
INSTANTIATE_TEST_SUITE_P(Values, SurfaceManagerOutOfRange,
                         ::testing::Values(ClampCase{-7, -1}, ClampCase{-2, -1}, ClampCase{3, 2},
                                           ClampCase{40, 2}, ClampCase{-1, -1}, ClampCase{2, 2}));

// What the player can press. BuildAtMax still shows the build button, but with its maximum marker
// on and the press disabled.
enum class Offer { Upgrade, Build, BuildAtMax };

struct OfferCase {
    int top;
    int topLevel;
    Offer offer;
};

class SurfaceManagerOffer : public SurfaceTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SurfaceManagerOffer, ButtonFollowsTheTopFloorAndItsShopkeepersLevel) {
    const OfferCase c = GetParam();
    // The floors under the top are stored at level 5, so the top keeper's level is the only one
    // that can hold a build back.
    StoreBuilding(c.top, c.topLevel);
    // The large balance rules out lack of money as the reason for a disabled button.
    Start(1e9);

    // The maximum needs both conditions: the last floor and its keeper at level 5. {1, 5} fails
    // the first and {2, 4} the second.
    EXPECT_EQ(surface->ReachedMax(), c.offer == Offer::BuildAtMax);
    EXPECT_EQ(UpgradeShown(), c.offer == Offer::Upgrade);
    EXPECT_EQ(XPBarShown(), c.offer == Offer::Upgrade);
    EXPECT_EQ(BuildShown(), c.offer != Offer::Upgrade);
    EXPECT_EQ(MaxMarkerShown(), c.offer == Offer::BuildAtMax);
    if (c.offer != Offer::Upgrade) {
        // Plenty of money, yet the finished building cannot be built on.
        EXPECT_EQ(buildWidget->interactable, c.offer == Offer::Build);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SurfaceManagerOffer,
                         ::testing::Values(OfferCase{0, 0, Offer::Upgrade}, OfferCase{0, 4, Offer::Upgrade},
                                           OfferCase{0, 5, Offer::Build}, OfferCase{1, 5, Offer::Build},
                                           OfferCase{2, 4, Offer::Upgrade},
                                           OfferCase{2, 5, Offer::BuildAtMax},
                                           // A stored level past the maximum is held to it.
                                           OfferCase{2, 6, Offer::BuildAtMax},
                                           OfferCase{1, 6, Offer::Build}));

class SurfaceManagerDecorations : public SurfaceTest, public ::testing::WithParamInterface<int> {};

TEST_P(SurfaceManagerDecorations, ShopkeeperLevelShowsThatManyDecorations) {
    const int level = GetParam();
    // Floor 1 is the top here, over a ground floor whose keeper is at level 5, so the two floors
    // usually expect different decorations.
    StoreTopFloor(1);
    StoreKeeper(0, 5);
    StoreKeeper(1, level);
    Start(0.0);
    // FirstShown stops at the five decorations a floor has, so level 8 expects all five and no
    // access past the list.
    EXPECT_EQ(Decorations(floors[1]), FirstShown(level));
    // Guards against the top keeper's level being applied to the floors below it.
    EXPECT_EQ(Decorations(floors[0]), FirstShown(5));
}

INSTANTIATE_TEST_SUITE_P(Levels, SurfaceManagerDecorations, ::testing::Values(0, 1, 3, 5, 8));

TEST_F(SurfaceManagerTest, FloorsComeInHierarchyOrderInactiveOnesIncluded) {
    StoreTopFloor(2);
    StoreKeeper(1, 0);
    StoreKeeper(2, 0);
    // Build without the first step leaves room to change the objects before the manager starts and
    // reads them.
    Build(0.0);
    // Left switched off by the designer, and not stacked by height: the order is the
    // hierarchy's, never the positions'.
    floors[1].object->SetActive(false);
    floors[2].object->SetActive(false);
    // Floor 1 now stands at 20 and floor 2 at -4, around the ground floor at 2. Sorting by height
    // would give 2, 0, 1 instead of 0, 1, 2.
    floors[1].object->GetTransform()->SetLocalPosition(glm::vec3(0.0f, 20.0f, 0.0f));
    floors[2].object->GetTransform()->SetLocalPosition(glm::vec3(0.0f, -4.0f, 0.0f));
    Step();
    ASSERT_EQ(surface->SortedLayers().size(), static_cast<size_t>(FLOORS));
    for (int f = 0; f < FLOORS; ++f) {
        EXPECT_EQ(surface->SortedLayers()[static_cast<size_t>(f)].Get(),
                  floors[static_cast<size_t>(f)].layer);
        // Restoring has to switch built floors on itself, whatever state the scene left them in.
        EXPECT_TRUE(floors[static_cast<size_t>(f)].object->ActiveSelf());
    }
    EXPECT_EQ(surface->LastUnlockedShopkeeper(), floors[2].keeper);
    // The height is a world position: the root's lift of 0.5 plus the local -4 gives -3.5.
    EXPECT_FLOAT_EQ(surface->LastSurfaceLayerPosY(), 0.5f - 4.0f);
}

TEST_F(SurfaceManagerTest, BuildUnlocksSavesThenAnnouncesTheNewFloor) {
    // A ground keeper at level 5 is what brings up the build button. The default level of 0 would
    // offer an upgrade instead.
    StoreKeeper(0, 5);
    Start(5000.0);
    ASSERT_TRUE(BuildShown());
    // Drops the writes recorded so far, so the exact comparison further down sees only the keys
    // this build writes.
    writes.clear();

    std::vector<std::string> order;
    floors[1].keeper->OnUnlock.Subscribe([&] { order.push_back("unlock"); });
    std::vector<int> built;
    surface->OnSurfaceBuilt.Subscribe([&](int floor) {
        built.push_back(floor);
        order.push_back("built");
        // Everything is in place by the time listeners hear of it.
        EXPECT_EQ(surface->lastSurfaceLayer(), 1);
        EXPECT_EQ(Preferences::GetInt(FLOOR_KEY), 1);
        // The counters are reset in SetUp, so the single success pulse belongs to this build and
        // was fired before the event.
        EXPECT_EQ(Haptics::Count(Haptics::Kind::Success), 1);
        EXPECT_FALSE(BuildShown());
        EXPECT_TRUE(UpgradeShown());
    });

    // Called directly instead of through the button, which is why the balance must still be 5000
    // afterwards.
    surface->BuildHigher();

    EXPECT_EQ(built, std::vector<int>{1});
    EXPECT_EQ(order, (std::vector<std::string>{"unlock", "built"}));
    // The keeper's unlock is written before the floor number, so at no point during this build
    // does the stored top floor name a keeper not yet saved as unlocked.
    EXPECT_EQ(writes, (std::vector<std::string>{"CURRENT_SHOPKEEPER_IS_UNLOCKED_1", FLOOR_KEY}));
    EXPECT_TRUE(floors[1].object->ActiveSelf());
    EXPECT_FALSE(floors[0].roof->ActiveSelf());
    EXPECT_TRUE(floors[1].roof->ActiveSelf());
    // One call adds one floor; the next one stays hidden.
    EXPECT_FALSE(floors[2].object->ActiveSelf());
    EXPECT_EQ(surface->LastUnlockedShopkeeper(), floors[1].keeper);
    EXPECT_EQ(floors[1].keeper->ID(), 1);
    EXPECT_TRUE(floors[1].keeper->IsUnlocked());
    EXPECT_TRUE(floors[1].model->ActiveSelf());
    EXPECT_FLOAT_EQ(surface->LastSurfaceLayerPosY(), FloorY(1));
    // The build button has paid, not the manager.
    EXPECT_TRUE(Same(money->Balance(), BigAmount(5000.0)));
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 0);
    // The next prices: the new shopkeeper's first upgrade, the floor after.
    EXPECT_TRUE(Same(surface->GetCurrentUpgradeCost(), UpgradePrice(0)));
    // Floor 2 costs 1000 + 1000 x 2 = 3000.
    EXPECT_TRUE(Same(surface->GetCurrentBuildCost(), BuildPrice(2)));
}

TEST_F(SurfaceManagerTest, BuildsFromNothingUpToTheTopFloor) {
    StoreTopFloor(-1);
    // A balance of zero is enough, because BuildHigher itself neither checks nor takes money.
    Start(0.0);
    std::vector<int> built;
    surface->OnSurfaceBuilt.Subscribe([&](int floor) { built.push_back(floor); });
    // The loop index is the floor each call must add: the stored -1 becomes 0, then 1, then 2. No
    // keeper level is raised in between, so the manager does not insist on a maxed keeper.
    for (int f = 0; f < FLOORS; ++f) {
        surface->BuildHigher();
        EXPECT_EQ(Preferences::GetInt(FLOOR_KEY), f);
        EXPECT_EQ(Preferences::GetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_" + std::to_string(f)), 1);
        Step();
    }
    EXPECT_EQ(built, (std::vector<int>{0, 1, 2}));
    for (int f = 0; f < FLOORS; ++f) {
        EXPECT_TRUE(floors[static_cast<size_t>(f)].object->ActiveSelf());
        EXPECT_EQ(floors[static_cast<size_t>(f)].roof->ActiveSelf(), f == 2);
    }
    EXPECT_EQ(surface->LastUnlockedShopkeeper(), floors[2].keeper);
    EXPECT_FALSE(surface->ReachedMax());  // its shopkeeper is at level 0
}

TEST_F(SurfaceManagerTest, FirstBuildStartsTheStreetCrowd) {
    // Has to be set before Start, since the kit decides whether to create the crowd while it
    // builds the scene.
    withCrowd = true;
    StoreTopFloor(-1);
    Start(0.0);
    // Gives the crowd time to send someone. It must not while nothing is built, so the customer
    // counted after the build can only come from the build.
    Step(60);
    ASSERT_EQ(crowd->CurrentActiveCustomers(), 0);
    surface->BuildHigher();
    EXPECT_EQ(crowd->CurrentActiveCustomers(), 1);  // the first passer-by, inside the build
}

TEST_F(SurfaceManagerTest, UpgradeGoesToTheTopShopkeeperOnlyAndMovesItsPrice) {
    StoreTopFloor(1);
    StoreKeeper(0, 5);
    StoreKeeper(1, 0);
    Start(0.0);  // the manager does not spend: no money needed
    for (int i = 0; i < 3; ++i) surface->UpgradeLastShopkeeper();
    // Three upgrades give 9 experience, 3 each, all to floor 1's keeper.
    EXPECT_EQ(floors[1].keeper->CurrentXP(), 9);
    EXPECT_EQ(floors[0].keeper->CurrentXP(), 0);
    EXPECT_EQ(floors[0].keeper->CurrentLevel(), 5);
    // Nine upgrades make 27 experience, past the threshold of 25 that eight (24) would miss, so
    // the keeper reaches level 1.
    for (int i = 0; i < 6; ++i) surface->UpgradeLastShopkeeper();
    EXPECT_EQ(floors[1].keeper->CurrentLevel(), 1);
    EXPECT_TRUE(Same(surface->GetCurrentUpgradeCost(), UpgradePrice(1)));
    // Given a level, the call prices that level and ignores the keeper's own: 100 + 50 x 4 = 300
    // while the keeper is at 1.
    EXPECT_TRUE(Same(surface->GetCurrentUpgradeCost(4), UpgradePrice(4)));
    EXPECT_TRUE(Same(money->Balance(), BigAmount(0.0)));
}

// Per-floor upgrade curves: the top floor's own curve at its shopkeeper's level, the one curve
// when there is no list or the list ends below the top floor.
struct FloorPriceCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // within the suite.
    const char* name;
    int curves;  // how many per-floor curves the manager is given
    int top;
    int topLevel;
    double price;
};

class SurfaceManagerFloorPrice : public SurfaceTest, public ::testing::WithParamInterface<FloorPriceCase> {
protected:
    // Floor f's curve: 10^(f + 1) + (f + 1) x level; the one curve is 100 + 50 x level.
    void GiveCurves(int count) {
        // Gives 10 + 1 x level, 100 + 2 x level and 1000 + 3 x level, so a price read from the
        // wrong floor's curve cannot match by accident.
        for (int f = 0; f < count; ++f)
            surface->upgradeCostByFloor.push_back(Line(std::pow(10.0, f + 1), f + 1.0));
    }
};

TEST_P(SurfaceManagerFloorPrice, TopFloorsCurveAtItsShopkeepersLevel) {
    const FloorPriceCase c = GetParam();
    StoreBuilding(c.top, c.topLevel);
    Build(0.0);
    // The list is filled after the objects exist but before the first step, so the manager starts
    // with it.
    GiveCurves(c.curves);
    Step();
    EXPECT_DOUBLE_EQ(Value(surface->GetCurrentUpgradeCost()), c.price);
    // The by-level read stays on the one curve.
    EXPECT_TRUE(Same(surface->GetCurrentUpgradeCost(2), UpgradePrice(2)));
}

// FirstLevel4 reads 100 + 2 x 4 = 108 and Top reads 1000 + 3 x 3 = 1009. PastTheList has two
// curves for a top floor of 2, so it falls back to the one curve: 100 + 50 x 3 = 250.
INSTANTIATE_TEST_SUITE_P(
    Curves, SurfaceManagerFloorPrice,
    ::testing::Values(FloorPriceCase{"NoList", 0, 1, 3, 250.0}, FloorPriceCase{"Ground", 3, 0, 2, 12.0},
                      FloorPriceCase{"First", 3, 1, 0, 100.0}, FloorPriceCase{"FirstLevel4", 3, 1, 4, 108.0},
                      FloorPriceCase{"Top", 3, 2, 3, 1009.0}, FloorPriceCase{"PastTheList", 2, 2, 3, 250.0}),
    [](const ::testing::TestParamInfo<FloorPriceCase>& info) { return info.param.name; });

TEST_F(SurfaceManagerTest, BuildMovesTheUpgradePriceOntoTheNewFloorsCurve) {
    StoreKeeper(0, 5);
    Build(0.0);
    surface->upgradeCostByFloor = {Line(7.0, 1.0), Line(500.0, 10.0)};
    Step();
    // The ground keeper is at level 5 on the first curve: 7 + 1 x 5 = 12.
    EXPECT_DOUBLE_EQ(Value(surface->GetCurrentUpgradeCost()), 12.0);
    surface->BuildHigher();
    // Read with no step after the build, so the price must switch at once. The new keeper starts
    // at level 0, which leaves the curve's base of 500.
    EXPECT_DOUBLE_EQ(Value(surface->GetCurrentUpgradeCost()), 500.0);
}

// Asking for the manager in a scene that has none is a normal case: the answer is null and nothing
// is logged.
TEST_F(SurfaceManagerTest, InstanceIsQuietlyEmptyWithoutABuilding) {
    EXPECT_EQ(SurfaceManager::Instance(), nullptr);
    EXPECT_TRUE(logged.Lines().empty());
    Build(0.0);
    EXPECT_EQ(SurfaceManager::Instance(), surface);
}

}  // namespace
