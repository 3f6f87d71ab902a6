// The pieces lying in the tray when the game closes lie there again at the next start, from the
// save file, of the same bands, collectable with a sweep and paying as before.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>

#include "e2e/SaveFileFixture.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/feedback/CameraScroll.h"
#include "game/foundations/SaveSystem.h"
#include "game/loot/CameraLooter.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/loot/LootTray.h"
#include "game/loot/LootableData.h"

namespace {

class TrayTest : public SaveFileFixture {
protected:
    // The pieces lying in the tray now, by band.
    std::map<int, int> InTray() {
        std::map<int, int> out;
        for (LootableOre* piece : LyingPieces())
            if (piece->InTray()) ++out[piece->Band()];
        return out;
    }
    static std::map<int, int> Saved() {
        std::map<int, int> out;
        for (int band = 0; band < static_cast<int>(Dig().GetWorldDigLayerData().size()); ++band) {
            const int n = Preferences::GetInt(LootTray::TRAY_GEMS_PREFIX + std::to_string(band), 0);
            if (n != 0) out[band] = n;
        }
        return out;
    }

    // The view as far down as the scroll allows: the tray is on screen.
    void LookDown() {
        Transform* cam = MainCamera().GetTransform();
        const CameraScroll* scroll = cam->GetGameObject()->GetComponent<CameraScroll>();
        glm::vec3 p = cam->GetPosition();
        p.y = scroll->LowerBound();
        cam->SetPosition(p);
    }
};

TEST_F(TrayTest, PiecesLyingInTheTrayAreThereAgainAfterARestart) {
    LoadPlay();
    ASSERT_TRUE(StepUntil([&] { return LyingPieces().size() >= 3; }, 120.0f)) << "too few pieces landed";
    Step();  // the frame's counts are written at its end
    const std::map<int, int> before = InTray();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Saved(), before);

    Restart();
    // Put back at the first frame, before any new piece can have fallen that far.
    EXPECT_EQ(InTray(), before);
    for (LootableOre* piece : LyingPieces()) {
        EXPECT_TRUE(piece->HasReachedBottom());
        EXPECT_FALSE(piece->IsDespawning());
    }
    // They settle and stay: no fall timer or leave countdown takes them.
    StepSeconds(0.5f);
    std::map<int, int> settled = InTray();
    for (const auto& [band, n] : before) EXPECT_GE(settled[band], n) << "band " << band;
    EXPECT_EQ(Saved(), settled);
}

TEST_F(TrayTest, RestoredPiecesAreCollectedWithASweepAndPay) {
    constexpr int GEMS = 8;
    Preferences::SetInt(std::string(LootTray::TRAY_GEMS_PREFIX) + "0", GEMS);
    LoadPlay();
    LookDown();
    StepSeconds(0.5f);
    ASSERT_EQ(InTray()[0], GEMS);
    const LootableData* data = LyingPieces().front()->Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, Dig().GetWorldDigLayerData()[0]->data);
    const BigAmount before = Money().Balance();

    ASSERT_NO_FATAL_FAILURE(SweepOverEveryPiece());
    EXPECT_GE(Stats().LootCollected(), GEMS);
    ASSERT_TRUE(StepUntil([&] { return Money().Balance() >= before + data->GetReward() * GEMS; }, 6.0f))
        << "the collected pieces did not pay";
    Step();
    EXPECT_EQ(InTray()[0], 0);
    EXPECT_EQ(Preferences::GetInt(std::string(LootTray::TRAY_GEMS_PREFIX) + "0", -1), 0);

    // Collected, they are not put back again.
    Restart();
    EXPECT_TRUE(InTray().empty());
}

struct StoredCountCase {
    int stored;
    int used;
};

class TrayStoredCount : public TrayTest, public ::testing::WithParamInterface<StoredCountCase> {};

TEST_P(TrayStoredCount, IsClampedWithOneWarning) {
    const StoredCountCase c = GetParam();
    const std::string key = std::string(LootTray::TRAY_GEMS_PREFIX) + "0";
    Preferences::SetInt(key, c.stored);
    Log::Capture logged;
    LoadPlay();
    EXPECT_EQ(InTray()[0], c.used);
    EXPECT_EQ(logged.Count(key + " holds " + std::to_string(c.stored) + ", outside 0.." +
                           std::to_string(LootTray::MAX_GEMS_PER_BAND) + "; using " + std::to_string(c.used)),
              1);
}

INSTANTIATE_TEST_SUITE_P(Counts, TrayStoredCount,
                         ::testing::Values(StoredCountCase{-1, 0}, StoredCountCase{INT_MIN, 0},
                                           StoredCountCase{LootTray::MAX_GEMS_PER_BAND + 1,
                                                           LootTray::MAX_GEMS_PER_BAND},
                                           StoredCountCase{INT_MAX, LootTray::MAX_GEMS_PER_BAND}));

}  // namespace
