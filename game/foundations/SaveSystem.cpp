// Saving and restoring amounts through the preferences store.
#include "game/foundations/SaveSystem.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"

void SaveSystem::SetBigAmount(const std::string& key, BigAmount value) {
    // Both keys or neither: the store refuses a NaN coefficient, and a magnitude written without
    // its coefficient would restore as a mix of the new amount and the old one.
    const float coefficient = static_cast<float>(value.Coefficient());
    if (std::isnan(coefficient)) {
        Log::Warning("SaveSystem: refused to save " + key +
                     ": its coefficient is not a number; the saved amount is kept");
        return;
    }
    Preferences::SetInt(key + AB_MAGNITUDE_POSTFIX, value.Magnitude());
    Preferences::SetFloat(key + AB_COEFF_POSTFIX, coefficient);
}

BigAmount SaveSystem::GetBigAmount(const std::string& key, BigAmount defaultValue) {
    const std::string magnitudeKey = key + AB_MAGNITUDE_POSTFIX;
    if (!Preferences::HasKey(magnitudeKey)) return defaultValue;
    const int magnitude = Preferences::GetInt(magnitudeKey, 0);
    const std::string coefficientKey = key + AB_COEFF_POSTFIX;
    double coefficient = Preferences::GetFloat(coefficientKey, 0.0f);
    // An infinity would normalise to zero anyway, but a NaN would stick and poison every sum
    // and comparison of the balance from then on.
    if (!std::isfinite(coefficient)) {
        Log::Warning("SaveSystem: " + coefficientKey +
                     " holds a coefficient that is not finite; restored as zero");
        coefficient = 0.0;
    }
    return BigAmount(coefficient, magnitude);
}
