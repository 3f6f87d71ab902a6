// The time away in the real play scene on a save file: what the workers earn while the game is
// closed is shown in the "welcome back" panel and paid once, when the panel closes; and the
// rates it is priced at are what the scene earns in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "e2e/SaveFileFixture.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/SaveSystem.h"
#include "game/player/AwayStamp.h"
#include "game/player/EarningRates.h"
#include "game/ui/WelcomeBackPanel.h"
#include "tests/engine/prefs/SqlitePeer.h"

namespace {
constexpr double START = 1767225600.0;  // 2026-01-01T00:00:00Z
constexpr double HOUR = 3600.0;

// Equal to a relative 1e-6: the saved form keeps a float's seven digits.
void ExpectSameAmount(BigAmount actual, BigAmount expected, const std::string& what) {
    const BigAmount tolerance = expected * 1e-6 + BigAmount(1e-9);
    EXPECT_TRUE(actual <= expected + tolerance && actual >= expected - tolerance)
        << what << ": " << actual.ToString("F3") << " vs " << expected.ToString("F3");
}

double AsDouble(BigAmount a) { return a.Coefficient() * std::pow(1000.0, a.Magnitude()); }

// Design data live as long as the tests: the content library is kept per design object.
const Design& AwayDesign(double capSeconds, double rateFactor) {
    static std::vector<std::unique_ptr<Design>> made;
    made.push_back(std::make_unique<Design>(Design::Defaults()));
    made.back()->away.capSeconds = capSeconds;
    made.back()->away.rateFactor = rateFactor;
    return *made.back();
}

class WelcomeBackFixture : public SaveFileFixture {
protected:
    WelcomeBackFixture() = default;
    explicit WelcomeBackFixture(const Design& data) : SaveFileFixture(data) {}

    void SetUp() override {
        SaveFileFixture::SetUp();
        AppPause::Reset();
        // The calendar runs with the game's real time; ComeBackAfter moves it on between runs.
        WallClock::SetSource([this] { return calendar + Time::UnscaledTime(); });
    }
    void TearDown() override {
        SaveFileFixture::TearDown();
        WallClock::SetSource({});
        AppPause::Reset();
    }

    // Quits the game, lets `seconds` pass on the calendar (back for a negative number), runs
    // `meanwhile` on the closed save, and starts the game again on it.
    void ComeBackAfter(double seconds, const std::function<void()>& meanwhile = {}) {
        engine->RemoveSystem(&commit);
        Close();
        calendar += Time::UnscaledTime() + seconds;
        Preferences::UseMemory();  // commits and closes the file
        if (meanwhile) meanwhile();
        Reopen();
        OpenSave();
        LoadPlay();
    }

    [[nodiscard]] WelcomeBackPanel& Welcome() {
        WelcomeBackPanel* w = Scene().FindFirst<WelcomeBackPanel>();
        if (!w) throw std::runtime_error("no WelcomeBackPanel");
        return *w;
    }
    [[nodiscard]] std::string AmountText() {
        const TextLabel* l = Welcome().amountLabel.Get();
        return l ? l->text : "";
    }
    [[nodiscard]] BigAmount StoredPending() {
        return SaveSystem::GetBigAmount(WelcomeBackPanel::PENDING_KEY, BigAmount());
    }
    // What the scene as it stands earns in `seconds` of absence.
    [[nodiscard]] BigAmount Expected(double seconds) {
        return EarningRates::PerSecond(Scene()) * (seconds * design.away.rateFactor);
    }

    double calendar = START;
};

// ---- paid once -----------------------------------------------------------------------------

class WelcomeBackTest : public WelcomeBackFixture {};

TEST_F(WelcomeBackTest, AGapIsShownAtTheRatesAndPaidOnceWhenThePanelCloses) {
    LoadPlay();
    EXPECT_FALSE(Welcome().PanelOpen()) << "a new game has no time away";
    StepSeconds(3.0f);
    ComeBackAfter(HOUR);

    ASSERT_TRUE(Welcome().PanelOpen());
    EXPECT_TRUE(Named("Welcome Back Panel").ActiveInHierarchy());
    // The stamp keeps whole seconds: the gap is the hour and the part of a second it dropped.
    EXPECT_NEAR(Welcome().SecondsCounted(), HOUR, 1.0);
    const BigAmount rate = EarningRates::PerSecond(Scene());
    ASSERT_GT(rate, BigAmount()) << "the first miner and the ground floor's shop earn";
    const BigAmount pending = Welcome().Pending();
    ExpectSameAmount(pending, Expected(Welcome().SecondsCounted()), "the panel's amount");
    EXPECT_EQ(AmountText(), "<sprite=0>" + pending.ToString("F1"));
    ExpectSameAmount(StoredPending(), pending, "kept as pending");

    // Nothing is paid until the player closes the panel, with its one button.
    const BigAmount before = Money().Balance();
    EXPECT_LT(before, pending);
    Tap(1, CenterOf(Named("Welcome Back Button")));
    EXPECT_FALSE(Welcome().PanelOpen());
    EXPECT_GE(Money().Balance(), before + pending);
    ExpectSameAmount(StoredPending(), BigAmount(), "nothing left pending");

    // Paid once: a restart straight away finds nothing to pay again.
    const BigAmount paid = Money().Balance();
    ComeBackAfter(0.0);
    EXPECT_FALSE(Welcome().PanelOpen());
    EXPECT_EQ(Welcome().Pending(), BigAmount());
    ExpectSameAmount(Money().Balance(), paid, "the balance after the restart");
}

TEST_F(WelcomeBackTest, ARestartWithThePanelOpenNeitherPaysTwiceNorLosesIt) {
    LoadPlay();
    ComeBackAfter(HOUR);
    ASSERT_TRUE(Welcome().PanelOpen());
    const BigAmount first = Welcome().Pending();
    const BigAmount balance = Money().Balance();
    StepSeconds(2.0f);

    // Quit with the panel open and come back at once: the same amount, still unpaid.
    ComeBackAfter(0.0);
    ASSERT_TRUE(Welcome().PanelOpen());
    ExpectSameAmount(Welcome().Pending(), first, "the same amount after a quick restart");
    EXPECT_LT(Money().Balance(), balance + first);

    // Quit again and come back an hour later: that hour adds to what waits.
    ComeBackAfter(HOUR);
    ASSERT_TRUE(Welcome().PanelOpen());
    const BigAmount both = Welcome().Pending();
    EXPECT_NEAR(Welcome().SecondsCounted(), HOUR, 1.0);
    ExpectSameAmount(both, first + Expected(Welcome().SecondsCounted()), "both absences");

    const BigAmount before = Money().Balance();
    Welcome().Close();
    ExpectSameAmount(Money().Balance(), before + both, "paid on closing");
    const BigAmount after = Money().Balance();
    ComeBackAfter(0.0);
    EXPECT_FALSE(Welcome().PanelOpen());
    ExpectSameAmount(Money().Balance(), after, "paid once");
}

// ---- the cap and the factor ----------------------------------------------------------------

struct CapCase {
    const char* name;
    const Design* design;
    double away;     // seconds
    double counted;  // seconds that earn
};

class WelcomeBackCapTest : public WelcomeBackFixture, public testing::WithParamInterface<CapCase> {
protected:
    WelcomeBackCapTest() : WelcomeBackFixture(*GetParam().design) {}
};

TEST_P(WelcomeBackCapTest, TheAbsenceEarnsUpToTheCapTimesTheFactor) {
    const CapCase& c = GetParam();
    LoadPlay();
    ComeBackAfter(c.away);
    ASSERT_TRUE(Welcome().PanelOpen());
    // The stamp keeps whole seconds: a gap may count up to one more.
    EXPECT_GE(Welcome().SecondsCounted(), c.counted);
    EXPECT_LT(Welcome().SecondsCounted(), std::min(c.counted + 1.0, design.away.capSeconds + 1e-9));
    ExpectSameAmount(Welcome().Pending(), Expected(Welcome().SecondsCounted()), "the amount");
}

INSTANTIATE_TEST_SUITE_P(
    Absences, WelcomeBackCapTest,
    testing::Values(CapCase{"AMinute", &Design::Defaults(), 60.0, 60.0},
                    CapCase{"JustUnderTheCap", &Design::Defaults(), 7199.0, 7199.0},
                    CapCase{"ADayHeldToTwoHours", &Design::Defaults(), 24 * HOUR, 7200.0},
                    CapCase{"TheDesignsCapAndHalfRate", &AwayDesign(600.0, 0.5), HOUR, 600.0},
                    CapCase{"TripleRate", &AwayDesign(7200.0, 3.0), HOUR, HOUR}),
    [](const testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

// ---- nothing to pay ------------------------------------------------------------------------

struct NoPayCase {
    const char* name;
    double away;
    // Done to the closed save before the next start.
    std::function<void(const std::filesystem::path&)> tamper;
};

class WelcomeBackNoPayTest : public WelcomeBackFixture, public testing::WithParamInterface<NoPayCase> {};

TEST_P(WelcomeBackNoPayTest, PaysNothingAndShowsNoPanel) {
    const NoPayCase& c = GetParam();
    LoadPlay();
    StepSeconds(3.0f);
    const BigAmount balance = Money().Balance();
    const std::filesystem::path save = folder / "save.db";
    ComeBackAfter(c.away, [&] {
        if (c.tamper) c.tamper(save);
    });
    EXPECT_FALSE(Welcome().PanelOpen());
    EXPECT_FALSE(Named("Welcome Back Panel").ActiveInHierarchy());
    EXPECT_EQ(Welcome().Pending(), BigAmount());
    EXPECT_EQ(Welcome().SecondsCounted(), 0.0);
    ExpectSameAmount(StoredPending(), BigAmount(), "nothing pending");
    ExpectSameAmount(Money().Balance(), balance, "the balance");
    // The stamp is renewed all the same: the next absence counts from this start.
    ASSERT_TRUE(AwayStamp::Read().has_value());
    EXPECT_EQ(*AwayStamp::Read(), std::floor(calendar));
}

void SetStamp(const std::filesystem::path& save, const std::string& value) {
    SqlitePeer(save).Exec(std::string("UPDATE prefs SET value = ") + value + " WHERE key = '" +
                          AwayStamp::KEY + "'");
}

INSTANTIATE_TEST_SUITE_P(
    Absences, WelcomeBackNoPayTest,
    testing::Values(NoPayCase{"UnderAMinute", 59.0, {}}, NoPayCase{"ClockWentBack", -HOUR, {}},
                    NoPayCase{"ClockWentBackALittle", -1.0, {}},
                    NoPayCase{"NoStamp", HOUR,
                              [](const std::filesystem::path& save) {
                                  SqlitePeer(save).Exec(std::string("DELETE FROM prefs WHERE key = '") +
                                                        AwayStamp::KEY + "'");
                              }},
                    NoPayCase{"StampIsText", HOUR,
                              [](const std::filesystem::path& save) { SetStamp(save, "'soon'"); }},
                    NoPayCase{"StampIsNegative", HOUR,
                              [](const std::filesystem::path& save) { SetStamp(save, "-86400"); }},
                    NoPayCase{"StampPastTheIntRange", HOUR,
                              [](const std::filesystem::path& save) { SetStamp(save, "1e12"); }}),
    [](const testing::TestParamInfo<NoPayCase>& info) { return std::string(info.param.name); });

// ---- when the clock is saved ---------------------------------------------------------------

TEST_F(WelcomeBackTest, TheClockIsSavedAtStartEveryTenSecondsInTheBackgroundAndAtClose) {
    auto stamped = [] { return AwayStamp::Read().value_or(-1.0); };
    LoadPlay();
    EXPECT_EQ(stamped(), START) << "at start";
    StepSeconds(9.0f);
    EXPECT_EQ(stamped(), START) << "not every frame";
    StepSeconds(1.5f);
    EXPECT_EQ(stamped(), START + 10.0) << "after ten seconds of play";
    StepSeconds(3.0f);
    AppPause::Set(true);
    EXPECT_EQ(stamped(), std::floor(calendar + Time::UnscaledTime())) << "going to the background";
    AppPause::Set(false);
    StepSeconds(4.0f);
    const double quit = std::floor(calendar + Time::UnscaledTime());
    Close();
    EXPECT_EQ(stamped(), quit) << "at close";
}

// ---- the bot -------------------------------------------------------------------------------

TEST_F(WelcomeBackTest, TheBotClosesThePanelWithItsButtonFirst) {
    LoadPlay();
    ComeBackAfter(HOUR);
    ASSERT_TRUE(Welcome().PanelOpen());
    const BigAmount pending = Welcome().Pending();
    const BigAmount before = Money().Balance();
    UseBot();
    ASSERT_TRUE(StepUntil([&] { return !Welcome().PanelOpen(); }, 2.0f));
    EXPECT_GE(bot.GestureCounts().taps, 1);
    EXPECT_GE(Money().Balance(), before + pending);
}

// ---- the rates are what the scene earns ----------------------------------------------------

struct RateCase {
    const char* name;
    PlayScene::Form form;
    const Design* design;
    int surfaceLayer;  // highest built floor, -1 for none
    int groundLevel;   // the ground floor's shopkeeper
};

const Design& FastDiner() {
    static const Design d = [] {
        Design x = Design::Defaults();
        x.diner.timeSimulation = 2.0f;
        return x;
    }();
    return d;
}

class EarningRatesTest : public PlayFixture, public testing::WithParamInterface<RateCase> {
protected:
    EarningRatesTest() : PlayFixture(*GetParam().design) { form = GetParam().form; }
};

// No touch in the run: the wallet moves only by the strikes and the shops' pay-outs.
TEST_P(EarningRatesTest, MatchTheMoneyEarnedInPlay) {
    const RateCase& c = GetParam();
    const int minerLevels[] = {3, 2, 5, 1, 4, 6};
    Preferences::SetInt("LAST_DUG_LAYER", 3);
    for (int id = 0; id < 6; ++id) {
        Preferences::SetInt("CURRENT_MINER_IS_UNLOCKED_" + std::to_string(id), 1);
        Preferences::SetInt("CURRENT_MINER_LEVEL_" + std::to_string(id), minerLevels[id]);
    }
    Preferences::SetInt("LAST_SURFACE_LAYER", c.surfaceLayer);
    Preferences::SetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_1", 1);
    Preferences::SetInt("CURRENT_SHOPKEEPER_LEVEL_0", c.groundLevel);
    Preferences::SetInt("CURRENT_SHOPKEEPER_LEVEL_1", 3);
    LoadPlay();
    int hired = 0;
    for (const Ref<Farmer>& f : Roster().Farmers()) hired += f->IsUnlocked() ? 1 : 0;
    ASSERT_EQ(hired, 6);

    // The diner's line fills and its first customers eat before the pace is steady.
    StepSeconds(30.0f);
    const BigAmount rate = EarningRates::PerSecond(Scene());
    const BigAmount start = Money().Balance();
    const double seconds = 150.0;
    StepSeconds(static_cast<float>(seconds));
    const BigAmount earned = Money().Balance() - start;
    const double ratio = AsDouble(earned) / seconds / AsDouble(rate);
    std::printf("%s: priced at %.2f a second, earned %.2f a second in play (%.3f)\n", c.name, AsDouble(rate),
                AsDouble(earned) / seconds, ratio);
    EXPECT_GT(ratio, 0.95);
    EXPECT_LT(ratio, 1.05);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, EarningRatesTest,
    testing::Values(RateCase{"MineAlone", PlayScene::Form::StreetCrowd, &Design::Defaults(), -1, 0},
                    RateCase{"Street", PlayScene::Form::StreetCrowd, &Design::Defaults(), 1, 4},
                    RateCase{"Diner", PlayScene::Form::Diner, &Design::Defaults(), 0, 2},
                    RateCase{"DinerAtTwiceTheTime", PlayScene::Form::Diner, &FastDiner(), 0, 2}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

}  // namespace
