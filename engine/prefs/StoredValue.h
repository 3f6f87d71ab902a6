// One value read back from a save, checked on its own and worked out as both kinds of number
// the game may ask for. The save file and the browser's store both read through it, so a
// damaged or foreign value gets the same handling in each: a number of either kind (or text
// that is a decimal number) is converted, a fraction or an out-of-range number is rounded or
// clamped with a note naming what happened, and anything else (a blob, NULL, text that is no
// number, NaN) is no value at all.
#pragma once
#include <string>

class StoredValue {
public:
    // How the store kept the value.
    enum class Storage { Integer, Real, Text, Blob, Null };

    // Reads one value; `type` is the label stored with it ("int", "float", or anything, which
    // then only the value's own form decides). `integer`, `real` or `text` is the value, as
    // `storage` says. False, with `why` ("the text \"seventy\"", "a blob", "NULL", "NaN"),
    // when it is no number.
    [[nodiscard]] static bool Read(Storage storage, long long integer, double real, const std::string& text,
                                   const std::string& type, StoredValue& out, std::string& why);

    // A decimal whole number or a finite decimal number, the whole text and nothing else.
    [[nodiscard]] static bool ParseNumber(const std::string& text, double& out, bool& whole,
                                          long long& wholeValue);

    // Logs a note of a value of `where` (for example "save file PATH"): a clamp or a rounding as
    // a warning, a conversion that loses nothing as information.
    static void Report(const std::string& where, const std::string& key, const std::string& note);
    // The warning line for a value that is no number (Read returned false).
    [[nodiscard]] static std::string Absent(const std::string& where, const std::string& key,
                                            const std::string& why);

    // "%.9g": enough digits to tell floats apart, in the C locale.
    [[nodiscard]] static std::string Number(double v);

    bool isFloat = false;     // the kind it is typed as: its label, else its form
    int intValue = 0;         // as GetInt reads it
    float floatValue = 0.0f;  // as GetFloat reads it
    std::string intNote;      // why intValue differs from what is stored, if it does
    std::string floatNote;    // the same for floatValue
};
