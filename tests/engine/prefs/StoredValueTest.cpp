// The reading every persistent store shares: one stored value, in whatever form the store kept
// it, read as both kinds of number, rounded or clamped with a warning, or refused when it is no
// number. The browser's store hands its records to the same reading as the save file's rows.
#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/prefs/StoredValue.h"

namespace {
using S = StoredValue::Storage;

// Only the field that matches `storage` carries the value; the other value fields hold zero or an
// empty string.
struct ReadCase {
    const char* name;
    S storage;
    long long integer;
    double real;
    const char* text;
    const char* type;
    int asInt;
    float asFloat;
    bool isFloat;
    bool warns;  // reading it as an int or a float logs a warning
};

// A half goes to the even neighbour in these rows: 1.5 becomes 2 and 0.5 becomes 0. A finite 1e308
// is clamped to FLT_MAX, while an infinity stays infinite as a float. Under a foreign label the
// value decides the kind: 5 counts as an int, 0.5 as a float.
const ReadCase READS[] = {
    {"an int as an integer", S::Integer, 72, 0, "", "int", 72, 72.0f, false, false},
    {"an int as a real", S::Real, 0, 72.0, "", "int", 72, 72.0f, false, false},
    {"an int as text", S::Text, 0, 0, "72", "int", 72, 72.0f, false, false},
    {"an int holding a fraction", S::Real, 0, 72.25, "", "int", 72, 72.25f, false, true},
    {"an int past 32 bits", S::Integer, 4294967296LL, 0, "", "int", INT_MAX, 4294967296.0f, false, true},
    {"an int below 32 bits", S::Integer, -4294967296LL, 0, "", "int", INT_MIN, -4294967296.0f, false, true},
    {"a float as a real", S::Real, 0, 1.5, "", "float", 2, 1.5f, true, true},
    {"a float as text", S::Text, 0, 0, "1.5", "float", 2, 1.5f, true, true},
    {"a float past the float range", S::Real, 0, 1e308, "", "float", INT_MAX, FLT_MAX, true, true},
    {"a float infinity", S::Real, 0, std::numeric_limits<double>::infinity(), "", "float", INT_MAX,
     std::numeric_limits<float>::infinity(), true, true},
    {"a foreign label, a whole number", S::Integer, 5, 0, "", "bogus", 5, 5.0f, false, false},
    {"a foreign label, a fraction", S::Real, 0, 0.5, "", "", 0, 0.5f, true, true},
};

class StoredValueReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(StoredValueReadTest, ReadsAsBothKindsOfNumber) {
    const ReadCase& c = GetParam();
    StoredValue v;
    std::string why;
    // Stops the test on a refusal, because the fields checked below are only meaningful after a
    // successful read.
    ASSERT_TRUE(StoredValue::Read(c.storage, c.integer, c.real, c.text, c.type, v, why)) << why;
    EXPECT_EQ(v.intValue, c.asInt);
    EXPECT_EQ(v.floatValue, c.asFloat);
    EXPECT_EQ(v.isFloat, c.isFloat);
    Log::Capture log;
    // Each kind has its own note, as one can be exact when the other is not: 72.25 is fine as a
    // float but is rounded as an int. Both are reported into one capture because `warns` covers
    // the pair.
    StoredValue::Report("the store", "K", v.intNote);
    StoredValue::Report("the store", "K", v.floatNote);
    bool warned = false;
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.text.find("the store: key \"K\" holds "), std::string::npos) << line.text;
        warned = warned || line.level == Log::Level::Warning;
    }
    EXPECT_EQ(warned, c.warns);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "an int as a real"
// becomes "an_int_as_a_real". They must also be unique, which the case names have to ensure.
INSTANTIATE_TEST_SUITE_P(Values, StoredValueReadTest, testing::ValuesIn(READS), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

struct RefusedCase {
    S storage;
    double real;
    const char* text;
    const char* why;
};

// The whole text has to be a number, so "72 coins" is refused despite its start. An infinity is
// refused as text, though the same value stored as a real is accepted above.
const RefusedCase REFUSED[] = {
    {S::Text, 0, "seventy", "the text \"seventy\""},
    {S::Text, 0, "NaN", "the text \"NaN\""},
    {S::Text, 0, "inf", "the text \"inf\""},
    {S::Text, 0, "", "the text \"\""},
    {S::Text, 0, "72 coins", "the text \"72 coins\""},
    {S::Blob, 0, "", "a blob"},
    {S::Null, 0, "", "NULL"},
    {S::Real, std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
};

TEST(StoredValueTest, WhatIsNoNumberIsRefusedWithWhatItHolds) {
    for (const RefusedCase& c : REFUSED) {
        StoredValue v;
        v.intValue = 9;
        std::string why;
        EXPECT_FALSE(StoredValue::Read(c.storage, 0, c.real, c.text, "int", v, why)) << c.why;
        // The wording matters, because this phrase is what `Absent` puts after "holds" in its
        // message, as the last check shows with "a blob".
        EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(
        StoredValue::Absent("the store", "K", "a blob"),
        "the store: key \"K\" holds a blob, which is not a number; it is treated as absent (its default "
        "is used)");
}
}  // namespace
