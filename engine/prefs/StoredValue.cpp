// The reading of a stored value, shared by every persistent preferences backend.
#include "engine/prefs/StoredValue.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Log.h"

// Turns one raw stored value into both an int and a float, so either getter can later be answered
// without looking at the storage again. Read first brings each storage class down to a double,
// plus an exact 64-bit integer when the value is whole, using ParseNumber for text. It then
// derives the two results separately, each with its own note when the stored form differs. Report
// logs such a note, and Absent words the line for a value Read refused.
std::string StoredValue::Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

// wholeValue means something only when whole comes back true; on the strtod path it holds just the
// leading digits, 3 for "3.5".
bool StoredValue::ParseNumber(const std::string& text, double& out, bool& whole, long long& wholeValue) {
    // strtoll stops at once on an empty text, right on the terminator, so without this test it
    // would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale error would push a good
    // integer onto the strtod path.
    errno = 0;
    wholeValue = std::strtoll(text.c_str(), &end, 10);
    if (end && *end == '\0' && errno == 0) {
        whole = true;
        out = static_cast<double>(wholeValue);
        return true;
    }
    out = std::strtod(text.c_str(), &end);
    whole = false;
    // strtod also reads "nan" and "inf"; neither is a number a save holds as text.
    return end && *end == '\0' && std::isfinite(out);
}

bool StoredValue::Read(Storage storage, long long integer, double real, const std::string& text,
                       const std::string& type, StoredValue& out, std::string& why) {
    double number = 0.0;
    bool whole = false;
    long long wholeValue = 0;
    const char* stored = "an integer";
    switch (storage) {
        case Storage::Integer:
            wholeValue = integer;
            number = static_cast<double>(wholeValue);
            whole = true;
            break;
        case Storage::Real:
            number = real;
            stored = "a real";
            break;
        case Storage::Text:
            if (!ParseNumber(text, number, whole, wholeValue)) {
                why = "the text \"" + text + "\"";
                return false;
            }
            stored = "text";
            break;
        case Storage::Blob:
            why = "a blob";
            return false;
        case Storage::Null:
            why = "NULL";
            return false;
    }
    // Converting NaN to int is undefined, so it must leave before the rounding below. Infinity
    // goes on: it clamps as an int and stays infinite as a float.
    if (std::isnan(number)) {
        why = "NaN";
        return false;
    }
    out = StoredValue{};
    // A known label wins over the form. With any other label, text "3" counts as an int and "3.0"
    // as a float.
    out.isFloat = type == "float" ? true : type == "int" ? false : !whole;

    // As an int: whole numbers as they are, others rounded, both clamped to 32 bits.
    const std::string kind = std::string(stored) + " of type \"" + type + "\"";
    if (whole) {
        // Clamped while still 64 bits wide, so 3000000000 becomes 2147483647 instead of wrapping.
        out.intValue = static_cast<int>(std::clamp<long long>(wholeValue, INT_MIN, INT_MAX));
        if (out.intValue != wholeValue)
            out.intNote = "holds " + std::to_string(wholeValue) + ", past the 32-bit range; read as " +
                          std::to_string(out.intValue);
    } else {
        const double rounded = std::nearbyint(number);
        // The limits are compared as doubles before the cast, because casting an out-of-range
        // double to int is undefined.
        out.intValue = rounded >= static_cast<double>(INT_MAX)   ? INT_MAX
                       : rounded <= static_cast<double>(INT_MIN) ? INT_MIN
                                                                 : static_cast<int>(rounded);
        if (static_cast<double>(out.intValue) != number)
            out.intNote = "holds " + Number(number) + ", not a 32-bit whole number; read as " +
                          std::to_string(out.intValue);
    }
    // A loss noted above takes precedence; this milder note covers lossless reads from another
    // kind, such as a real 70.0 read as 70.
    if (out.intNote.empty() && !(storage == Storage::Integer && type == "int"))
        out.intNote = "holds " + kind + "; read as the whole number " + std::to_string(out.intValue);

    // As a float: clamped to the float range, infinities kept.
    if (std::isfinite(number) && std::fabs(number) > FLT_MAX) {
        out.floatValue = number > 0 ? FLT_MAX : -FLT_MAX;
        out.floatNote =
            "holds " + Number(number) + ", past the float range; read as " + Number(out.floatValue);
    } else {
        out.floatValue = static_cast<float>(number);
        if (!(storage == Storage::Real && type == "float"))
            out.floatNote = "holds " + kind + "; read as the number " + Number(out.floatValue);
    }
    return true;
}

void StoredValue::Report(const std::string& where, const std::string& key, const std::string& note) {
    if (note.empty()) return;
    const std::string text = where + ": key \"" + key + "\" " + note;
    // A conversion that loses nothing is only information; a clamp or a rounding is a warning.
    if (note.find("past the") != std::string::npos || note.find("not a 32-bit") != std::string::npos)
        Log::Warning(text);
    else
        Log::Info(text);
}

std::string StoredValue::Absent(const std::string& where, const std::string& key, const std::string& why) {
    return where + ": key \"" + key + "\" holds " + why +
           ", which is not a number; it is treated as absent (its default is used)";
}
