// The player's creation: what is restored, in which order, and that nothing is written until
// something changes; and the accessors the wallet relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundations/SaveSystem.h"
#include "game/player/HudTest.h"

namespace {

using PlayerTest = HudTest;
using Entries = std::vector<std::string>;

// The exact journal fixes both the order of the reads and the absence of writes. Level and
// experience are read directly, while the balance is first checked for existence.
TEST_F(PlayerTest, RestoresExperienceThenMoneyAtCreation) {
    Preferences::SetInt(PlayerXP::PLAYER_LEVEL_KEY, 3);
    Preferences::SetInt(PlayerXP::PLAYER_XP_KEY, 7);
    SaveSystem::SetBigAmount(PlayerMoney::PLAYER_BALANCE_KEY, BigAmount(2.5, 2));
    // Seeding the store was journaled as writes, which would otherwise precede the expected reads.
    journal.clear();
    store->recordReads = true;
    // Constructs the rig directly because Build() would also step a frame and clear the journal.
    rig.emplace(engine.GetScene());
    store->recordReads = false;
    // Restored before any frame ran, so every Start sees it.
    EXPECT_EQ(journal, (Entries{"get PLAYER_LEVEL", "get PLAYER_XP", "has PLAYER_BALANCE_MAG",
                                "get PLAYER_BALANCE_MAG", "get PLAYER_BALANCE_COEFF"}));
    EXPECT_EQ(rig->xp->Level(), 3);
    EXPECT_EQ(rig->xp->CurrentXP(), 7);
    EXPECT_EQ(rig->money->Balance().ToString("F1"), "2.50M");
    EXPECT_EQ(&Player::Instance().XP(), rig->xp);
    EXPECT_EQ(&Player::Instance().Money(), rig->money);
}

// Build() empties the journal after the first frame, so the empty journal covers only the 20 later
// frames. The key checks catch a write made during creation or that first frame.
TEST_F(PlayerTest, FirstStartWritesNothing) {
    Build(5.0);
    Steps(20);
    EXPECT_EQ(journal, Entries{});
    for (const char* key : {"PLAYER_BALANCE_MAG", "PLAYER_BALANCE_COEFF", "PLAYER_LEVEL", "PLAYER_XP"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_EQ(rig->money->Balance().Coefficient(), 5.0);
    EXPECT_EQ(rig->money->Balance().Magnitude(), 0);
    EXPECT_EQ(rig->xp->Level(), 0);
    EXPECT_EQ(rig->xp->CurrentXP(), 0);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>5.0");
    // The label shows the level plus one, so level 0 reads as 1.
    EXPECT_EQ(rig->levelLabel->text, "Level 1");
    EXPECT_EQ(rig->xpBar->fillAmount, 0.0f);
    EXPECT_FALSE(rig->levelUpButton->ActiveSelf());
}

// A coefficient of 123.456789 at magnitude 1 is 123,456.789, shown as 123K. It is saved as a
// float, so the restored coefficient is the nearest float widened back to double.
TEST_F(PlayerTest, RestartRestoresTheBalanceInSinglePrecision) {
    Build(0.0);
    rig->money->AddMoney(BigAmount(123.456789, 1));
    rig->xp->GetXP(3);
    // Levels up below the threshold of 10 and drops the 3 points, so the 4 gained next are all
    // that is restored.
    rig->xp->LevelUp();
    rig->xp->GetXP(4);
    ASSERT_EQ(rig->money->Balance().Coefficient(), 123.456789);

    // The rig goes first because its pointers refer to the old scene. The preferences store stays
    // in place, which is what makes this a restart.
    rig.reset();
    engine.LoadScene(std::make_unique<Scene>());
    Build(999.0);  // a stored balance wins over the starting money
    const BigAmount balance = rig->money->Balance();
    EXPECT_EQ(balance.Magnitude(), 1);
    EXPECT_EQ(balance.Coefficient(), static_cast<double>(123.456789f));
    // Shows that the chosen number really loses digits as a float; otherwise the check above could
    // not tell the two precisions apart.
    EXPECT_NE(balance.Coefficient(), 123.456789);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>123K");
    EXPECT_EQ(rig->xp->Level(), 1);
    EXPECT_EQ(rig->xp->CurrentXP(), 4);
    EXPECT_EQ(rig->levelLabel->text, "Level 2");
}

// Build() is never called, so none of the four objects exists.
TEST_F(PlayerTest, AccessorsNameWhatIsMissing) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { (void)Player::Instance(); }, "Player is missing!"},
        {[] { (void)MoneyUI::Instance(); }, "MoneyUI is missing!"},
        {[] { (void)LootComboUI::Instance(); }, "LootComboUI is missing!"},
        {[] { (void)LevelUI::Instance(); }, "LevelUI is missing!"},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // Records the failure without leaving the test, so the remaining accessors are still
            // tried.
            ADD_FAILURE() << "no exception for " << message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST_F(PlayerTest, WalletWithoutTheCountersFailsByName) {
    // Only the player object: earning needs no HUD, spending and gaining experience do.
    {
        // The inner block closes the batch before the player is looked up below.
        Scene::Batch batch(engine.GetScene());
        GameObject* o = engine.GetScene().CreateObject("Player");
        o->AddComponent<PlayerXP>();
        o->AddComponent<PlayerMoney>();
        o->AddComponent<Player>();
    }
    PlayerMoney& money = Player::Instance().Money();
    money.AddMoney(BigAmount(3.0));
    EXPECT_THROW(money.UseMoney(BigAmount(1.0)), std::runtime_error);
    EXPECT_THROW(Player::Instance().XP().GetXP(1), std::runtime_error);
}

}  // namespace
