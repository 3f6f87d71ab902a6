// The two-key saved form of amounts and the three ways a restore can go.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Preferences.h"
#include "game/foundations/AmountPrinting.h"
#include "game/foundations/SaveSystem.h"

namespace {

// Saves amounts through SaveSystem and checks them both as restored amounts and as the two raw
// preference keys, the name with _MAG for the magnitude and with _COEFF for the coefficient. On a
// restore the magnitude key decides first: without it the default comes back, and with it a
// missing, zero or non-finite coefficient gives zero. Preferences is static state shared by the
// tests, so the fixture switches to a fresh memory store before and after each one, which also
// drops any special store a test has put in.
class SaveSystemTest : public testing::Test {
protected:
    void SetUp() override { Preferences::UseMemory(); }
    void TearDown() override { Preferences::UseMemory(); }
};

TEST_F(SaveSystemTest, SavesMagnitudeAndSinglePrecisionCoefficient) {
    SaveSystem::SetBigAmount("PLAYER_BALANCE", BigAmount(123.456789, 1));
    EXPECT_EQ(Preferences::GetInt("PLAYER_BALANCE_MAG", -1), 1);
    EXPECT_EQ(Preferences::GetFloat("PLAYER_BALANCE_COEFF", -1.0f), 123.456789f);

    const BigAmount restored = SaveSystem::GetBigAmount("PLAYER_BALANCE", BigAmount::zero);
    EXPECT_EQ(restored.Magnitude(), 1);
    EXPECT_EQ(restored.Coefficient(), static_cast<double>(123.456789f));
    // The save drops the digits a float can't hold. Floats near 123 are about 7.6e-6 apart, so the
    // restored coefficient differs from the double but stays within 1e-5 of it.
    EXPECT_NE(restored.Coefficient(), 123.456789);
    EXPECT_NEAR(restored.Coefficient(), 123.45679, 1e-5);
}

TEST_F(SaveSystemTest, RoundTripsNegativeAndFarMagnitudes) {
    // These coefficients are exact in single precision, so the round trip can be compared for
    // equality. All four share one key, so each save must overwrite both halves of the one before.
    for (const BigAmount& a :
         {BigAmount(-1.5, 3), BigAmount(2.5, 707), BigAmount(4.0, -12), BigAmount::zero}) {
        SaveSystem::SetBigAmount("K", a);
        // The default of 9 matches none of the saved amounts, so falling back to it would show.
        const BigAmount b = SaveSystem::GetBigAmount("K", BigAmount(9.0));
        EXPECT_EQ(b.Magnitude(), a.Magnitude()) << testing::PrintToString(a);
        EXPECT_EQ(b.Coefficient(), a.Coefficient()) << testing::PrintToString(a);
    }
}

// The two store flags keep a key that is absent apart from one that holds 0. The held fields are
// the parts expected after the restore.
struct RestoreCase {
    const char* name;
    bool storeMagnitude;
    int magnitude;
    bool storeCoefficient;
    float coefficient;
    double heldCoefficient;
    int heldMagnitude;
};

TEST_F(SaveSystemTest, Restore) {
    // The default is deliberately held as (0.5, 1) rather than (500, 0): it comes back as it is.
    const BigAmount fallback(0.5, 1);
    // A stored magnitude alone is enough to rule out the default, so a missing coefficient gives
    // zero. In the last case 5000 at magnitude 1 is 5000 * 1000, which is normalised to 5 at
    // magnitude 2.
    const RestoreCase cases[] = {
        {"nothing stored", false, 0, false, 0.0f, 0.5, 1},
        {"only the coefficient stored", false, 0, true, 7.0f, 0.5, 1},
        {"coefficient missing", true, 4, false, 0.0f, 0.0, 0},
        {"zero coefficient", true, 5, true, 0.0f, 0.0, 0},
        {"stored out of normal form", true, 1, true, 5000.0f, 5.0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty store, or the coefficient 7 of the second case would still be
        // there when the third expects none.
        Preferences::UseMemory();
        if (c.storeMagnitude) Preferences::SetInt("BAL_MAG", c.magnitude);
        if (c.storeCoefficient) Preferences::SetFloat("BAL_COEFF", c.coefficient);
        Log::Capture log;
        const BigAmount b = SaveSystem::GetBigAmount("BAL", fallback);
        EXPECT_EQ(b.Coefficient(), c.heldCoefficient);
        EXPECT_EQ(b.Magnitude(), c.heldMagnitude);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The stores refuse to keep a NaN, so one can only come from a damaged save: this store
// hands out a chosen float for one key.
class DamagedStore : public MemoryPrefsStore {
public:
    DamagedStore(std::string key, float value) : damagedKey(std::move(key)), damagedValue(value) {}
    [[nodiscard]] bool HasKey(const std::string& key) const override {
        // The damaged key must count as present. A restore that took it for missing would also
        // give zero, but without the warning the test looks for.
        return key == damagedKey || MemoryPrefsStore::HasKey(key);
    }
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const override {
        return key == damagedKey ? damagedValue : MemoryPrefsStore::GetFloat(key, defaultValue);
    }

private:
    std::string damagedKey;
    float damagedValue;
};

TEST_F(SaveSystemTest, NonFiniteCoefficientRestoresAsZeroWithWarning) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        // The new store replaces the current one, so the magnitude has to be set after this call
        // to land in the store that is read.
        Preferences::Use(std::make_unique<DamagedStore>("PLAYER_BALANCE_COEFF", bad));
        Preferences::SetInt("PLAYER_BALANCE_MAG", 3);
        Log::Capture log;
        const BigAmount b = SaveSystem::GetBigAmount("PLAYER_BALANCE", BigAmount(1.0));
        // The default here is 1, so a zero shows that a bad coefficient doesn't bring back the
        // default.
        EXPECT_EQ(b.Coefficient(), 0.0) << bad;
        EXPECT_EQ(b.Magnitude(), 0) << bad;
        ASSERT_EQ(log.Lines().size(), 1u) << bad;
        EXPECT_EQ(log.Lines()[0].level, Log::Level::Warning);
        EXPECT_TRUE(log.Contains("PLAYER_BALANCE_COEFF"));
    }
}

}  // namespace

namespace {
// An amount that a bug has turned into NaN must not reach the save in half: the store refuses the
// coefficient, so the magnitude must stay as it was too.
TEST_F(SaveSystemTest, ANaNAmountWritesNeitherKey) {
    // A good amount is saved first, so that a half-finished second save would show as magnitude 7
    // beside the old coefficient 1.5.
    SaveSystem::SetBigAmount("PLAYER_BALANCE", BigAmount(1.5, 2));
    const BigAmount broken(std::numeric_limits<double>::quiet_NaN(), 7);
    ASSERT_TRUE(std::isnan(broken.Coefficient())) << "the case needs an amount that carries a NaN";
    Log::Capture log;
    SaveSystem::SetBigAmount("PLAYER_BALANCE", broken);
    EXPECT_EQ(Preferences::GetInt("PLAYER_BALANCE_MAG", -1), 2);
    EXPECT_EQ(Preferences::GetFloat("PLAYER_BALANCE_COEFF", -1.0f), 1.5f);
    EXPECT_TRUE(log.Contains("PLAYER_BALANCE")) << "the refusal is logged";
    const BigAmount restored = SaveSystem::GetBigAmount("PLAYER_BALANCE", BigAmount(0.0));
    EXPECT_EQ(restored.Magnitude(), 2);
    EXPECT_EQ(restored.Coefficient(), 1.5);
}
}  // namespace
