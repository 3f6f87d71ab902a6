// A restart from the same save file: everything the game saves as it changes comes back, the
// mine's progress and the building's.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/SaveFileFixture.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/customers/CustomerManager.h"
#include "game/foundations/SaveSystem.h"
#include "game/workers/Farmable.h"

namespace {

// Each test here plays until there is progress worth saving, copies it into a snapshot, restarts
// from the save file and compares a second snapshot with the first. One test lets the bot play the
// mine, the other taps the shop's buttons to raise the building. The snapshots hold plain values
// instead of references to game objects, so the first stays valid when the scene is replaced.
struct Snapshot {
    BigAmount balance;
    int level = 0;
    int xp = 0;
    struct Worker {
        bool unlocked;
        int level;
        int xp;
    };
    std::vector<Worker> workers;
    std::vector<int> oreHits;  // by node number
    int lastDugLayer = 0;
};

// Has an entry for every floor, built or not, so a floor wrongly opened or closed by the restart
// shows up too.
struct BuildingSnapshot {
    int lastSurfaceLayer = 0;
    struct Keeper {
        bool unlocked;
        int level;
        int xp;
        bool shown;  // its floor
    };
    std::vector<Keeper> keepers;  // by floor
};

// The helpers look up the managers on each call, so the same code reads the scene before and after
// the restart.
class RestartTest : public SaveFileFixture {
protected:
    static Snapshot Take() {
        Snapshot s;
        s.balance = Money().Balance();
        s.level = XP().Level();
        s.xp = XP().CurrentXP();
        for (const Ref<Farmer>& f : Roster().Farmers())
            s.workers.push_back({f->IsUnlocked(), f->CurrentLevel(), f->CurrentXP()});
        const auto& nodes = Roster().SortedFarmables();
        // Sized first because the nodes come in sorted order but are stored by ID. The IDs must
        // therefore run from 0 to the node count less one; at() throws on one beyond that.
        s.oreHits.resize(nodes.size());
        for (const Ref<Transform>& t : nodes) {
            const Farmable* node = t->GetGameObject()->GetComponent<Farmable>();
            s.oreHits.at(static_cast<size_t>(node->ID())) = node->CurrentHits();
        }
        s.lastDugLayer = Dig().LastDugLayer();
        return s;
    }

    static BuildingSnapshot TakeBuilding() {
        BuildingSnapshot s;
        s.lastSurfaceLayer = Surface().lastSurfaceLayer();
        for (int i = 0; i < static_cast<int>(Surface().SortedLayers().size()); ++i) {
            // Keeper throws when a floor has no shopkeeper, so the snapshot needs one on every
            // floor.
            const Shopkeeper& k = Keeper(i);
            s.keepers.push_back(
                {k.IsUnlocked(), k.CurrentLevel(), k.CurrentXP(), Floor(i).GetGameObject()->ActiveSelf()});
        }
        return s;
    }
};

TEST_F(RestartTest, ProgressComesBackFromTheSaveFile) {
    UseBot();
    LoadPlay();
    StepSeconds(200.0f);
    const Snapshot before = Take();
    // Worth restoring: bought miners with levels and experience, ore part-way, a dig.
    ASSERT_GE(before.lastDugLayer, 2);
    // These checks are fatal because a game without progress would match a fresh one, and the
    // comparisons below would prove nothing.
    ASSERT_GT(before.level + before.xp, 0);
    int partial = 0;
    // Counts the nodes that have taken hits; a single one is enough.
    for (int hits : before.oreHits) partial += hits > 0 ? 1 : 0;
    ASSERT_GT(partial, 0);

    // Taken off so that the bot cannot play on after the first snapshot and change what is
    // compared.
    engine->RemoveSystem(&bot);
    Restart();
    const Snapshot after = Take();

    // The coefficient is stored in single precision.
    const BigAmount expected(static_cast<float>(before.balance.Coefficient()), before.balance.Magnitude());
    EXPECT_EQ(after.balance.Magnitude(), expected.Magnitude());
    // The expected value went through the same rounding to float, so a close comparison works. A
    // coefficient of 1.1 becomes about 1.10000002, which would not match the unrounded 1.1.
    EXPECT_DOUBLE_EQ(after.balance.Coefficient(), expected.Coefficient());
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.xp, before.xp);
    // Fatal, since the loop indexes both lists by the first one's size.
    ASSERT_EQ(after.workers.size(), before.workers.size());
    for (size_t i = 0; i < before.workers.size(); ++i) {
        SCOPED_TRACE("miner " + std::to_string(i));
        EXPECT_EQ(after.workers[i].unlocked, before.workers[i].unlocked);
        EXPECT_EQ(after.workers[i].level, before.workers[i].level);
        EXPECT_EQ(after.workers[i].xp, before.workers[i].xp);
    }
    // Compares the length and every node's hits in one go, as both lists are ordered by ID.
    EXPECT_EQ(after.oreHits, before.oreHits);
    EXPECT_EQ(after.lastDugLayer, before.lastDugLayer);
}

}  // namespace

TEST_F(RestartTest, TheBuildingComesBackFromTheSaveFile) {
    // Written before the scene is loaded, so that the money for all the upgrades is in the save
    // from the start.
    SaveSystem::SetBigAmount(PlayerMoney::PLAYER_BALANCE_KEY, BigAmount(1.0, 5));
    LoadPlay();
    // Through the HUD: the ground floor to its top level, floor 1 built and part-way to level 2.
    for (int taps = 0; taps < 200 && !(Surface().lastSurfaceLayer() == 1 && Keeper(1).CurrentLevel() == 1 &&
                                       Keeper(1).CurrentXP() > 0);
         ++taps)
        ASSERT_NO_FATAL_FAILURE(TapTheShopButton());
    const BuildingSnapshot before = TakeBuilding();
    // The tapping loop also ends after 200 taps, so these checks make sure that it stopped because
    // its goal was reached.
    ASSERT_EQ(before.lastSurfaceLayer, 1);
    ASSERT_TRUE(Keeper(0).IsMaxed());
    ASSERT_GT(before.keepers[1].xp, 0);
    // The diner saves nothing of its own: its tables come back from the floors and levels.
    const CustomerManager* diner = CustomerManager::Instance();
    ASSERT_NE(diner, nullptr);
    // Kept as a number, because the diner it is read from belongs to the scene before the restart.
    const int tables = diner->CurrentUpgradeIndex();
    ASSERT_GE(tables, 7);

    Restart();
    const BuildingSnapshot after = TakeBuilding();
    EXPECT_EQ(after.lastSurfaceLayer, before.lastSurfaceLayer);
    // Asked for again instead of reusing the earlier pointer, for the same reason.
    ASSERT_NE(CustomerManager::Instance(), nullptr);
    EXPECT_EQ(CustomerManager::Instance()->CurrentUpgradeIndex(), tables);
    // Three floors, though only 0 and 1 are built, so the loop also covers one that should have
    // stayed closed.
    ASSERT_EQ(after.keepers.size(), 3u);
    for (size_t i = 0; i < after.keepers.size(); ++i) {
        SCOPED_TRACE("floor " + std::to_string(i));
        EXPECT_EQ(after.keepers[i].unlocked, before.keepers[i].unlocked);
        EXPECT_EQ(after.keepers[i].level, before.keepers[i].level);
        EXPECT_EQ(after.keepers[i].xp, before.keepers[i].xp);
        EXPECT_EQ(after.keepers[i].shown, before.keepers[i].shown);
        // Earning is not part of the snapshot, so the expected value is given outright: true for
        // floors 0 and 1, false for floor 2.
        EXPECT_EQ(Keeper(static_cast<int>(i)).IsEarning(), i <= 1);
    }
    // Only the highest built floor shows its ceiling props: floor 0 has floor 1 above it, so its
    // own are hidden.
    EXPECT_FALSE(Floor(0).ceilingProps->ActiveSelf());
    EXPECT_TRUE(Floor(1).ceilingProps->ActiveSelf());
    EXPECT_EQ(Surface().LastUnlockedShopkeeper(), &Keeper(1));
    // Floor 1's shopkeeper is below its top level: its upgrades are on offer again.
    EXPECT_TRUE(Named("Upgrade Button").ActiveInHierarchy());
    EXPECT_FALSE(Named("Build Button").ActiveInHierarchy());
}
