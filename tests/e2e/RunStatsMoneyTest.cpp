// The run counter's money by source, its samples, and a run carried over a restart into the next
// play scene, on the real play scene; and that only a report or the bot gets a counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/SaveFileFixture.h"
#include "game/loot/LootableData.h"
#include "game/workers/Ore.h"
#include "tools/RunRecord.h"

namespace {

double Value(BigAmount a) { return a.Coefficient() * std::pow(1000.0, a.Magnitude()); }

class RunStatsMoneyTest : public PlayFixture {};

TEST_F(RunStatsMoneyTest, EveryCoinIsCountedOnceByItsSource) {
    LoadPlay();
    const double start = Value(Money().Balance());
    // The first miner works from the start, alone: every strike pays his ore's amount.
    const auto* ore = dynamic_cast<const Ore*>(Worker(0).farmables.front().Get());
    ASSERT_NE(ore, nullptr);
    ASSERT_TRUE(StepUntil([&] { return LyingPieces().size() >= 2; }, 90.0f));
    const double reward = LyingPieces().front()->Data()->rewardD;
    ASSERT_NO_FATAL_FAILURE(SweepOverEveryPiece());
    // Every flight ends and pays.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (LootableOre* piece : Scene().FindAll<LootableOre>())
                if (piece->IsLooted()) return false;
            return true;
        },
        5.0f));
    Step();
    const RunStats& stats = Stats();
    ASSERT_GE(stats.LootCollected(), 2);
    EXPECT_DOUBLE_EQ(Value(stats.EarnedByStrikes()),
                     static_cast<double>(stats.Strikes()) * Value(ore->MoneyPerHit()));
    EXPECT_DOUBLE_EQ(Value(stats.EarnedByLoot()), static_cast<double>(stats.LootCollected()) * reward);
    // Nothing was bought: the balance grew by everything earned, and every gain has its source.
    const double all = Value(stats.Record().earnedInAll);
    EXPECT_NEAR(Value(Money().Balance()) - start, all, all * 1e-9);
    EXPECT_EQ(Value(stats.EarnedOther()), 0.0);
    EXPECT_NEAR(Value(stats.EarnedByStrikes()) + Value(stats.EarnedByLoot()) + Value(stats.EarnedByShops()),
                all, all * 1e-9);
}

TEST_F(RunStatsMoneyTest, TheBotsMoneyHasASourceForEveryGain) {
    UseBot();
    LoadPlay();
    // Long enough for a dig: the new layer's ore starts after the counter and is still claimed.
    StepSeconds(150.0f);
    const RunStats& stats = Stats();
    ASSERT_GE(Dig().LastDugLayer(), 2);
    EXPECT_GT(Value(stats.EarnedByStrikes()), 0.0);
    EXPECT_GT(Value(stats.EarnedByLoot()), 0.0);
    EXPECT_GT(Value(stats.EarnedByShops()), 0.0);
    EXPECT_EQ(Value(stats.EarnedOther()), 0.0);
    EXPECT_GE(stats.FirstPurchaseSeconds(), 0.0);
    EXPECT_LE(stats.FirstPurchaseSeconds(), stats.FirstBuySeconds());
}

TEST_F(RunStatsMoneyTest, SamplesTheRunOnItsGrid) {
    UseBot();
    LoadPlay();
    StepSeconds(100.0f);
    const auto& samples = Stats().Samples();
    // At the start, then every 30 s.
    ASSERT_EQ(samples.size(), 4u);
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].seconds, 30.0 * static_cast<double>(i), 2.0 * DT) << i;
        if (i == 0) continue;
        EXPECT_GE(samples[i].strikes, samples[i - 1].strikes) << i;
        EXPECT_GE(samples[i].depth, samples[i - 1].depth) << i;
    }
    EXPECT_EQ(samples.front().depth, 1);
    EXPECT_TRUE(std::isfinite(samples.back().balanceLog10));
    EXPECT_GE(samples.back().tables, 1);
}

class RunStatsCarryTest : public SaveFileFixture {};

TEST_F(RunStatsCarryTest, ARestartedGameCountsOnFromWhereTheRunStood) {
    UseBot();
    LoadPlay();
    StepSeconds(60.0f);
    const RunRecord closed = Stats().CloseSession();
    ASSERT_GT(closed.strikes, 0);
    ASSERT_GE(closed.firstBuySeconds, 0.0);
    // The game was closed for a quarter of an hour.
    const double back = 60.0 + 900.0;
    GameScenes::CarryRunStats(closed, back);
    Restart();
    StepSeconds(40.0f);

    const RunStats& stats = Stats();
    EXPECT_NEAR(stats.Elapsed(), back + 40.0, 2.0 * DT);
    EXPECT_GT(stats.Strikes(), closed.strikes);
    EXPECT_DOUBLE_EQ(stats.FirstBuySeconds(), closed.firstBuySeconds);
    const auto sessions = stats.Sessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_NEAR(sessions[0].toSeconds, 60.0, 2.0 * DT);
    EXPECT_DOUBLE_EQ(sessions[1].fromSeconds, back);
    // The samples go on in order, none in the closed stretch.
    const auto& samples = stats.Samples();
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_GT(samples[i].seconds, samples[i - 1].seconds) << i;
        EXPECT_FALSE(samples[i].seconds > 61.0 && samples[i].seconds < back) << samples[i].seconds;
    }
    // The restored game is the one closed: the count of money goes on from its balance.
    EXPECT_EQ(Value(stats.EarnedOther()), 0.0);
    // A carried count is used once.
    Restart();
    EXPECT_LT(Stats().Elapsed(), 1.0);
}

struct AttachCase {
    const char* name;
    bool autoplay;
    const char* report;
    bool counted;
};

class RunStatsAttachTest : public testing::TestWithParam<AttachCase> {};

TEST_P(RunStatsAttachTest, OnlyAReportOrTheBotGetsACounter) {
    const AttachCase& c = GetParam();
    const Design design = Design::Defaults();
    AppOptions options;
    options.autoplay = c.autoplay;
    options.reportPath = c.report;
    Preferences::UseMemory();
    GameScenes::Register(design, options);
    const auto scene = GameScenes::BuildPlay(design);
    EXPECT_EQ(RunStats::Find(*scene) != nullptr, c.counted);
    SceneManager::Clear();
}

INSTANTIATE_TEST_SUITE_P(Runs, RunStatsAttachTest,
                         testing::Values(AttachCase{"PlainGame", false, "", false},
                                         AttachCase{"Bot", true, "", true},
                                         AttachCase{"Report", false, "r.json", true}),
                         [](const testing::TestParamInfo<AttachCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
