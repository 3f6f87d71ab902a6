// The run report: valid JSON with every field, read from the running play scene, or nulls when
// there is none; and written to a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/JsonCheck.h"
#include "e2e/PlayFixture.h"
#include "tools/RunReport.h"

namespace {

// Lets the bot play the game for a set stretch of stepped time, then parses the report text and
// holds its values against the live objects: the managers, the roster, the shopkeepers and the run
// counter. Order matters in these tests: the bot is asked for before the scene loads, and the game
// stands still between building the text and comparing it. Further tests build the report with no
// scene loaded, read it back from disk, and play the game twice to compare the two texts as a
// whole.
class RunReportTest : public PlayFixture {};

// Walked both with and without a play scene, so a name added here must be in the report in both
// cases, if need be as null.
const char* const FIELDS[] = {"frames",
                              "simSeconds",
                              "wallSeconds",
                              "balance",
                              "balanceMagnitude",
                              "balanceCoefficient",
                              "playerLevel",
                              "playerXP",
                              "lastDugLayer",
                              "minersUnlocked",
                              "minerLevels",
                              "lootSpawned",
                              "lootCollected",
                              "lootDespawned",
                              "strikes",
                              "feverStarts",
                              "lastSurfaceLayer",
                              "shopkeeperLevels",
                              "shopPayouts",
                              "crowdPurchases",
                              "longestWaitSeconds",
                              "firstShopUpgradeSeconds",
                              "floor1Seconds",
                              "floor2Seconds",
                              "buildingCompleteSeconds"};

TEST_F(RunReportTest, DescribesThePlaySceneAsItStands) {
    UseBot();
    LoadPlay();
    // A minute has to be enough for the bot to unlock a second miner and for the shop to pay out,
    // which the checks below demand.
    StepSeconds(60.0f);
    JsonCheck json;
    // The wall time and the frame count are the caller's own and come back unchanged; the rest is
    // read from the game. Nothing steps after this call, or the live values below would move away
    // from the text.
    const std::string text = RunReport::Json(1.5, 3601);
    ASSERT_TRUE(json.Parse(text)) << json.Error() << "\n" << text;
    for (const char* field : FIELDS) EXPECT_TRUE(json.Has(field)) << field;

    EXPECT_EQ(json.Member("frames"), "3601");
    EXPECT_EQ(json.Member("wallSeconds"), "1.5");
    EXPECT_NEAR(std::stod(json.Member("simSeconds")), Time::TimeSinceStart(), 1e-9);
    const BigAmount balance = Money().Balance();
    // Member() gives the raw JSON text, so a string value still has its quotes.
    EXPECT_EQ(json.Member("balance"), "\"" + balance.ToString("F2") + "\"");
    // F2 rounds the balance text, so the exact amount is reported as a pair too: coefficient times
    // 1000 to the power of the magnitude. A coefficient of 1.5 with magnitude 2 is 1,500,000.
    EXPECT_EQ(std::stoi(json.Member("balanceMagnitude")), balance.Magnitude());
    EXPECT_DOUBLE_EQ(std::stod(json.Member("balanceCoefficient")), balance.Coefficient());
    // The std::stoi family throws on the text null, so a field wrongly left null fails here as
    // well.
    EXPECT_EQ(std::stoi(json.Member("playerLevel")), XP().Level());
    EXPECT_EQ(std::stoi(json.Member("playerXP")), XP().CurrentXP());
    EXPECT_EQ(std::stoi(json.Member("lastDugLayer")), Dig().LastDugLayer());

    std::string levels = "[";
    int unlocked = 0;
    for (const Ref<Farmer>& f : Roster().Farmers()) {
        // The size is 1 while the text is just the bracket, so the first level gets no comma:
        // levels 3 and 1 grow it from "[" to "[3" to "[3, 1".
        levels += (levels.size() > 1 ? ", " : "") + std::to_string(f->CurrentLevel());
        unlocked += f->IsUnlocked() ? 1 : 0;
    }
    EXPECT_EQ(json.Member("minerLevels"), levels + "]");
    EXPECT_EQ(std::stoi(json.Member("minersUnlocked")), unlocked);
    // One miner works from the start, so more than one means that the bot's purchase shows in the
    // count.
    EXPECT_GT(unlocked, 1);

    const RunStats& stats = Stats();
    EXPECT_EQ(std::stoll(json.Member("strikes")), stats.Strikes());
    EXPECT_GT(stats.Strikes(), 0);
    EXPECT_EQ(std::stoll(json.Member("lootSpawned")), stats.LootSpawned());
    EXPECT_EQ(std::stoll(json.Member("lootCollected")), stats.LootCollected());
    EXPECT_EQ(std::stoll(json.Member("lootDespawned")), stats.LootDespawned());
    EXPECT_EQ(std::stoll(json.Member("feverStarts")), stats.FeverStarts());
    // Every piece thrown out is in play, collected or lost.
    EXPECT_LE(stats.LootCollected() + stats.LootDespawned(), stats.LootSpawned());
    EXPECT_NE(json.Member("firstBuySeconds"), "null");

    EXPECT_EQ(std::stoi(json.Member("lastSurfaceLayer")), Surface().lastSurfaceLayer());
    std::string keepers = "[";
    for (int i = 0; i < 3; ++i) keepers += (i > 0 ? ", " : "") + std::to_string(Keeper(i).CurrentLevel());
    EXPECT_EQ(json.Member("shopkeeperLevels"), keepers + "]");
    EXPECT_EQ(std::stoll(json.Member("shopPayouts")), stats.ShopPayouts());
    EXPECT_GT(stats.ShopPayouts(), 0);
    EXPECT_EQ(std::stoll(json.Member("crowdPurchases")), stats.CrowdPurchases());
    EXPECT_DOUBLE_EQ(std::stod(json.Member("longestWaitSeconds")), stats.LongestWaitSeconds());
    // The bot upgraded the shop within the minute; no floor is built yet.
    EXPECT_DOUBLE_EQ(std::stod(json.Member("firstShopUpgradeSeconds")), stats.FirstShopUpgradeSeconds());
    EXPECT_GT(Keeper(0).CurrentLevel() * 100 + Keeper(0).CurrentXP(), 0);
    EXPECT_EQ(json.Member("floor1Seconds"), "null");
    EXPECT_EQ(json.Member("floor2Seconds"), "null");
    EXPECT_EQ(json.Member("buildingCompleteSeconds"), "null");
}

// LoadPlay() is not called, so there is no scene to read. What the caller passes in is still
// reported: frames is 0 here, not null.
TEST_F(RunReportTest, WithoutAPlaySceneTheGameFieldsAreNull) {
    JsonCheck json;
    const std::string text = RunReport::Json(0.25, 0);
    ASSERT_TRUE(json.Parse(text)) << json.Error() << "\n" << text;
    for (const char* field : FIELDS) EXPECT_TRUE(json.Has(field)) << field;
    EXPECT_EQ(json.Member("frames"), "0");
    EXPECT_EQ(json.Member("balance"), "null");
    EXPECT_EQ(json.Member("lastDugLayer"), "null");
    EXPECT_EQ(json.Member("strikes"), "null");
    EXPECT_EQ(json.Member("lastSurfaceLayer"), "null");
    EXPECT_EQ(json.Member("shopkeeperLevels"), "null");
    EXPECT_EQ(json.Member("longestWaitSeconds"), "null");
}

TEST_F(RunReportTest, WritesTheFileAndRefusesAPathItCannotWrite) {
    LoadPlay();
    const std::filesystem::path path = TempPath("report.json");
    RunReport::Write(path.string(), 2.0, 1);
    std::ifstream in(path);
    std::stringstream read;
    read << in.rdbuf();
    std::filesystem::remove(path);
    // No frame has run since Write(), so a report built now must match the file to the last
    // character.
    EXPECT_EQ(read.str(), RunReport::Json(2.0, 1));
    // The parent folder does not exist. The failure has to reach the caller as an exception, or a
    // run would end without its report unnoticed.
    EXPECT_THROW(RunReport::Write("/nonexistent-folder/sub/r.json", 2.0, 1), std::runtime_error);
}

TEST_F(RunReportTest, TheBotPlaysTheSameGameForTheSameSeed) {
    auto run = [&] {
        UseBot();
        LoadPlay();
        StepSeconds(150.0f);
        // Zeros stand in for the wall time and frame count, so that nothing from outside the game
        // can tell the two texts apart.
        std::string text = RunReport::Json(0.0, 0);
        // Taken out once the text is built, so that the second run can put the same bot to use
        // again.
        engine->RemoveSystem(&bot);
        return text;
    };
    const std::string first = run();
    Reopen();
    // Without a new store the second game could go on from the progress of the first and would
    // differ from its start.
    Preferences::UseMemory();
    const std::string second = run();
    // The text includes simSeconds, so the game clock has to start over with the second run too.
    EXPECT_EQ(first, second);
    // Both runs bought something by holding an upgrade button.
    EXPECT_GE(bot.GestureCounts().holds, 2) << "holds";
    // Two empty texts would be equal as well; finding a field shows that a report was compared.
    EXPECT_NE(first.find("\"minersUnlocked\": "), std::string::npos);
}

}  // namespace
