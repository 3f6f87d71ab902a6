// The worker base: restore, unlock, upgrade and level-up arithmetic, prices, saves and events,
// and the hold-to-repeat upgrade.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/workers/Farmer.h"
#include "game/workers/FarmerModel.h"
#include "game/workers/MineTestKit.h"

namespace {
// A plain worker that shows its speed.
class ProbeFarmer : public Farmer {
public:
    [[nodiscard]] float Speed() const { return speed; }
};

class FarmerTest : public MineTest {
protected:
    // A worker with a model child, not yet initialised.
    ProbeFarmer& MakeWorker(bool startUnlocked = false) {
        Scene::Batch batch(scene);
        GameObject* o = scene.CreateObject("Worker");
        ProbeFarmer* f = o->AddComponent<ProbeFarmer>();
        f->startUnlocked = startUnlocked;
        model = scene.CreateObject("Model", o)->AddComponent<FarmerModel>();
        f->OnUnlock.Subscribe([this] { events.push_back("unlock"); });
        f->OnUpgrade.Subscribe([this] { events.push_back("upgrade"); });
        f->OnLevelUp.Subscribe([this] { events.push_back("levelup"); });
        return *f;
    }

    static int Stored(const std::string& key) { return Preferences::GetInt(key, -1); }

    FarmerModel* model = nullptr;
    std::vector<std::string> events;
};

TEST_F(FarmerTest, NewWorkerStartsLockedWithModelHidden) {
    MakePlayer(0);
    MakeRoster();
    Farmer& worker = MakeWorker();
    worker.Init(3);
    EXPECT_EQ(worker.ID(), 3);
    EXPECT_FALSE(worker.IsUnlocked());
    EXPECT_EQ(worker.CurrentLevel(), 0);
    EXPECT_EQ(worker.CurrentXP(), 0);
    EXPECT_FALSE(model->GetGameObject()->ActiveSelf());
}

TEST_F(FarmerTest, StartUnlockedWorkerShowsItselfAndWritesNothing) {
    MakePlayer(0);
    MakeRoster();
    Farmer& worker = MakeWorker(true);
    worker.GetGameObject()->SetActive(false);
    worker.Init(0);
    EXPECT_TRUE(worker.IsUnlocked());
    EXPECT_TRUE(worker.GetGameObject()->ActiveSelf());
    EXPECT_TRUE(model->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Preferences::HasKey("CURRENT_FARMER_IS_UNLOCKED_0"));
    EXPECT_TRUE(WritesStartingWith("CURRENT_FARMER").empty());
}

TEST_F(FarmerTest, RestoresUnlockOnlyFromAStoredOne) {
    MakePlayer(0);
    MakeRoster();
    for (const auto& [stored, unlocked] :
         std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {0, false}}) {
        Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_1", stored);
        Preferences::SetInt("CURRENT_FARMER_LEVEL_1", 4);
        Preferences::SetInt("CURRENT_FARMER_XP_1", 7);
        Farmer& worker = MakeWorker();
        worker.Init(1);
        EXPECT_EQ(worker.IsUnlocked(), unlocked) << "stored " << stored;
        EXPECT_EQ(model->GetGameObject()->ActiveSelf(), unlocked) << "stored " << stored;
        EXPECT_EQ(worker.CurrentLevel(), 4);
        EXPECT_EQ(worker.CurrentXP(), 7);
    }
}

struct StoredCase {
    const char* key;  // completed by the worker's number, 1
    int stored;
    int used;
};

class FarmerStoredValue : public FarmerTest, public ::testing::WithParamInterface<StoredCase> {};

// A damaged save may hold any int: each value is held to what the game can use (level 0..10,
// experience 0..24 below the flat requirement of 25, unlock flag 0 or 1, anything but 1 locked)
// with one warning naming the key, the stored and the used value; the store keeps its value.
TEST_P(FarmerStoredValue, IsClampedAtRestoreWithOneWarning) {
    const StoredCase& c = GetParam();
    MakePlayer(1e9);
    MakeRoster();
    const std::string key = std::string(c.key) + "1";
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_1", 1);
    Preferences::SetInt("CURRENT_FARMER_LEVEL_1", 3);
    Preferences::SetInt("CURRENT_FARMER_XP_1", 7);
    Preferences::SetInt(key, c.stored);
    Log::Capture logged;
    Farmer& worker = MakeWorker();
    worker.Init(1);

    const std::string prefix = c.key;
    const int used = prefix == "CURRENT_FARMER_LEVEL_" ? worker.CurrentLevel()
                     : prefix == "CURRENT_FARMER_XP_"  ? worker.CurrentXP()
                                                       : static_cast<int>(worker.IsUnlocked());
    EXPECT_EQ(used, c.used);
    std::vector<std::string> warnings;
    for (const Log::Line& line : logged.Lines()) {
        EXPECT_EQ(line.level, Log::Level::Warning);
        warnings.push_back(line.text);
    }
    if (c.stored == c.used) {
        EXPECT_TRUE(warnings.empty());
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind(key + " holds " + std::to_string(c.stored) + ", ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find("; using " + std::to_string(c.used)), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(Stored(key), c.stored);
    // Whatever was stored, the worker's price and an upgrade work from the used values.
    EXPECT_TRUE(worker.GetCost() >= BigAmount(10.0));
    if (worker.IsUnlocked() && worker.CurrentLevel() < 10) {
        const int level = worker.CurrentLevel();
        // Nine purchases of 3 reach the requirement of 25 from any used experience.
        for (int i = 0; i < 9 && worker.CurrentLevel() == level; ++i) worker.UpgradeButton();
        EXPECT_EQ(worker.CurrentLevel(), level + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, FarmerStoredValue,
    ::testing::Values(StoredCase{"CURRENT_FARMER_LEVEL_", -5, 0}, StoredCase{"CURRENT_FARMER_LEVEL_", -1, 0},
                      StoredCase{"CURRENT_FARMER_LEVEL_", INT_MIN, 0},
                      StoredCase{"CURRENT_FARMER_LEVEL_", 11, 10},
                      StoredCase{"CURRENT_FARMER_LEVEL_", INT_MAX, 10},
                      StoredCase{"CURRENT_FARMER_LEVEL_", 10, 10}, StoredCase{"CURRENT_FARMER_XP_", -3, 0},
                      StoredCase{"CURRENT_FARMER_XP_", INT_MIN, 0}, StoredCase{"CURRENT_FARMER_XP_", 25, 24},
                      StoredCase{"CURRENT_FARMER_XP_", INT_MAX, 24}, StoredCase{"CURRENT_FARMER_XP_", 24, 24},
                      StoredCase{"CURRENT_FARMER_IS_UNLOCKED_", -1, 0},
                      StoredCase{"CURRENT_FARMER_IS_UNLOCKED_", 2, 0},
                      StoredCase{"CURRENT_FARMER_IS_UNLOCKED_", INT_MAX, 0}));

// A requirement at the top of the int range: one upgrade's share added to experience just below
// it overflowed (and never levelled up); it saturates and levels up.
TEST_F(FarmerTest, UpgradeAtTheTopOfTheIntRangeLevelsUpWithoutOverflow) {
    MakePlayer(1e9);
    MakeRoster(INT_MAX);
    Preferences::SetInt("CURRENT_FARMER_IS_UNLOCKED_0", 1);
    Preferences::SetInt("CURRENT_FARMER_XP_0", INT_MAX - 1);
    Farmer& worker = MakeWorker();
    worker.Init(0);
    ASSERT_EQ(worker.CurrentXP(), INT_MAX - 1);
    worker.UpgradeButton();
    EXPECT_EQ(worker.CurrentLevel(), 1);
    EXPECT_EQ(worker.CurrentXP(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"levelup"});
}

// Prices and requirements at the top level: number + level past the int range wrapped round to
// a negative curve level (a negative price).
TEST_F(FarmerTest, RosterCurvesAtTheTopOfTheLevelRangeSaturate) {
    FarmManager& roster = MakeRoster();
    EXPECT_TRUE(roster.CostToBuy(5, INT_MAX) >= roster.CostToBuy(0, INT_MAX - 1));
    EXPECT_TRUE(roster.CostToBuy(5, INT_MAX) > BigAmount(1e9));
    EXPECT_EQ(roster.GetXPToLevelUp(5, INT_MAX), 25);
}

TEST_F(FarmerTest, UnlockSpendsWithoutCheckingThenSavesThenAnnounces) {
    PlayerMoney& wallet = MakePlayer(5);
    MakeRoster();
    Farmer& worker = MakeWorker();
    worker.Init(0);
    int storedWhenAnnounced = -2;
    worker.OnUnlock.Subscribe([&] { storedWhenAnnounced = Stored("CURRENT_FARMER_IS_UNLOCKED_0"); });
    worker.Unlock();
    EXPECT_TRUE(wallet.Balance() < BigAmount(0.0));  // 5 - 10: trusted caller, no check
    EXPECT_EQ(storedWhenAnnounced, 1);
    EXPECT_TRUE(worker.IsUnlocked());
    EXPECT_TRUE(model->GetGameObject()->ActiveSelf());
    EXPECT_EQ(events, std::vector<std::string>{"unlock"});
}

// Purchases until the level-up, for three thresholds.
TEST_F(FarmerTest, UpgradeArithmetic) {
    struct Case {
        int threshold;
        int perPurchase;
        int purchasesToLevel;
        int carried;
    };
    MakePlayer(1e9);
    FarmManager& r = MakeRoster();
    int id = 0;
    for (const Case c : {Case{25, 3, 9, 2}, Case{5, 1, 5, 0}, Case{100, 10, 10, 0}}) {
        r.xpToLevelUpEquation = Line(c.threshold, 0.0);
        events.clear();
        Farmer& worker = MakeWorker();
        worker.Init(id);
        const std::string xpKey = "CURRENT_FARMER_XP_" + std::to_string(id);
        for (int i = 1; i < c.purchasesToLevel; ++i) {
            worker.UpgradeButton();
            EXPECT_EQ(worker.CurrentXP(), i * c.perPurchase) << "R " << c.threshold;
            EXPECT_EQ(Stored(xpKey), i * c.perPurchase) << "R " << c.threshold;
        }
        EXPECT_EQ(worker.CurrentLevel(), 0);
        worker.UpgradeButton();
        EXPECT_EQ(worker.CurrentLevel(), 1) << "R " << c.threshold;
        EXPECT_EQ(worker.CurrentXP(), c.carried) << "R " << c.threshold;
        EXPECT_EQ(Stored("CURRENT_FARMER_LEVEL_" + std::to_string(id)), 1);
        EXPECT_EQ(Stored(xpKey), c.carried);
        std::vector<std::string> expected(static_cast<size_t>(c.purchasesToLevel - 1), "upgrade");
        expected.push_back("levelup");
        EXPECT_EQ(events, expected) << "R " << c.threshold;
        ++id;
    }
}

TEST_F(FarmerTest, LevelUpSavesLevelThenExperienceBeforeAnnouncing) {
    MakePlayer(1e9);
    MakeRoster(5);
    Farmer& worker = MakeWorker();
    worker.Init(2);
    for (int i = 0; i < 4; ++i) worker.UpgradeButton();
    writes.clear();
    std::vector<std::string> writtenWhenAnnounced;
    worker.OnLevelUp.Subscribe([&] { writtenWhenAnnounced = WritesStartingWith("CURRENT_FARMER"); });
    worker.UpgradeButton();
    const std::vector<std::string> expected{"CURRENT_FARMER_LEVEL_2", "CURRENT_FARMER_XP_2"};
    EXPECT_EQ(WritesStartingWith("CURRENT_FARMER"), expected);
    EXPECT_EQ(writtenWhenAnnounced, expected);
}

TEST_F(FarmerTest, SpeedAfterLevelUpIsWhatARestartRestores) {
    MakePlayer(1e9);
    FarmManager& r = MakeRoster(5);
    ProbeFarmer& worker = MakeWorker();
    worker.Init(0);
    EXPECT_FLOAT_EQ(worker.Speed(), 1.0f);
    for (int i = 0; i < 10; ++i) worker.UpgradeButton();
    ASSERT_EQ(worker.CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(worker.Speed(), r.GetSpeed(2));
    EXPECT_FLOAT_EQ(worker.Speed(), 2.0f);
    ProbeFarmer& restarted = MakeWorker();
    restarted.Init(0);
    EXPECT_FLOAT_EQ(restarted.Speed(), worker.Speed());
}

TEST_F(FarmerTest, UnaffordableUpgradeChangesNothing) {
    PlayerMoney& wallet = MakePlayer(9.99);
    MakeRoster();
    Farmer& worker = MakeWorker();
    worker.Init(0);
    writes.clear();
    worker.UpgradeButton();
    EXPECT_EQ(worker.CurrentXP(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(BigAmount::Compare(wallet.Balance(), BigAmount(9.99)), 0);
}

TEST_F(FarmerTest, PricesFollowTheWorkerNumber) {
    MakePlayer(0);
    MakeRoster();
    // Cost curve: 10 x (curve level + 1). Expected curve level for a worker at level 2.
    for (const auto& [id, curveLevel] :
         std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {2, 2}, {3, 3}, {5, 5}}) {
        Preferences::SetInt("CURRENT_FARMER_LEVEL_" + std::to_string(id), 2);
        Farmer& worker = MakeWorker();
        worker.Init(id);
        EXPECT_EQ(BigAmount::Compare(worker.GetCost(), BigAmount(10.0 * (curveLevel + 1))), 0)
            << "worker " << id;
    }
}

TEST_F(FarmerTest, ExperienceThresholdReadsNumberPlusLevel) {
    MakePlayer(0);
    FarmManager& r = MakeRoster();
    r.xpToLevelUpEquation = Line(0.0, 10.0);
    Preferences::SetInt("CURRENT_FARMER_LEVEL_3", 2);
    Farmer& worker = MakeWorker();
    worker.Init(3);
    EXPECT_EQ(worker.GetExpRequired(), 50);
}

// Hold-to-repeat with 60 frames a second: which frames of a hold upgrade.
class FarmerHoldTest : public FarmerTest {
protected:
    void SetUp() override {
        FarmerTest::SetUp();
        MakePlayer(1e12);
        MakeRoster(1000);
        worker = &MakeWorker();
        worker->Init(0);
        Step();
    }

    // Frames (counted from 1) of a hold in which an upgrade happened; heldFrom is the first frame
    // the finger counts as held.
    std::vector<int> Hold(int frames, int heldFrom, float dt) {
        std::vector<int> upgradeFrames;
        for (int frame = 1; frame <= frames; ++frame) {
            engine.Step(dt);
            const int before = worker->CurrentXP();
            worker->UpgradeButtonSpamStep(frame >= heldFrom);
            if (worker->CurrentXP() != before) upgradeFrames.push_back(frame);
        }
        return upgradeFrames;
    }

    Farmer* worker = nullptr;
};

TEST_F(FarmerHoldTest, FirstHoldRepeatsAtOnceThenEveryMinimumInterval) {
    // 0.1 s frames: the finger counts as held from frame 3; 0.125 s needs two frames each.
    EXPECT_EQ(Hold(9, 3, 0.1f), (std::vector<int>{3, 5, 7, 9}));
}

TEST_F(FarmerHoldTest, AtMostOneRepeatPerFrame) {
    // Frames longer than the interval still give one upgrade each.
    EXPECT_EQ(Hold(4, 1, 0.3f), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FarmerHoldTest, LaterHoldWaitsAFullIntervalFirst) {
    Hold(3, 1, 0.1f);
    Hold(2, 99, 0.1f);  // released: the timer goes back to 0
    EXPECT_EQ(Hold(6, 1, 0.05f), (std::vector<int>{3, 6}));
}
}  // namespace
