// Stores a BigAmount under one key of the preferences store, as two entries: the magnitude
// (int) under key + "_MAG" and the coefficient (float) under key + "_COEFF".
#pragma once
#include <string>

#include "game/foundations/BigAmount.h"

class SaveSystem {
public:
    SaveSystem() = delete;

    static constexpr const char* AB_MAGNITUDE_POSTFIX = "_MAG";
    static constexpr const char* AB_COEFF_POSTFIX = "_COEFF";

    // The coefficient keeps single precision (about seven significant digits). Writes both keys
    // or, when the coefficient is NaN, neither (with a warning).
    static void SetBigAmount(const std::string& key, BigAmount value);
    // defaultValue, unchanged, when nothing is stored under key + "_MAG"; only that entry
    // decides. A missing coefficient reads as 0, so the amount is zero. A coefficient that is
    // not finite (a damaged store) restores as zero with a warning.
    [[nodiscard]] static BigAmount GetBigAmount(const std::string& key, BigAmount defaultValue);
};
