// The values every backend keeps in memory: the list of changed keys a commit writes, and the
// note on a converted value read from the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PrefsCache.h"
#include "engine/prefs/StoredValue.h"

namespace {
// The calls a table row can make on the cache, in the order it lists them.
enum class Do { SetInt, SetFloat, Load, Saved };
// One float serves both setters: SetInt casts it, and the small whole numbers used here convert
// exactly. Load ignores it and stores what FromSave gives; Saved uses neither key nor value.
struct Step {
    Do what;
    const char* key = "";
    float value = 0.0f;
};

// A value read from a save: the int 40 stored as a real.
StoredValue FromSave() {
    StoredValue value;
    std::string why;
    // A real kept under the type text "int" is the mismatch that the last test expects to see
    // noted.
    EXPECT_TRUE(StoredValue::Read(StoredValue::Storage::Real, 0, 40.0, "", "int", value, why));
    return value;
}

// Turns the list into text such as "A=int 1", in list order, so a failed check shows key, kind and
// value together. It reads through the node pointers, so a pointer to the wrong node would show up
// as a wrong key or value.
std::vector<std::string> Listed(const PrefsCache& cache) {
    std::vector<std::string> out;
    for (const PrefsCache::Node* node : cache.Changed()) {
        const PrefsCache::Entry& e = node->second;
        out.push_back(node->first + (e.isFloat ? "=float " + StoredValue::Number(e.floatValue)
                                               : "=int " + std::to_string(e.intValue)));
    }
    return out;
}

struct ChangedCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> listed;
};

// Order comes from the first set and the value from the last: B=1, A=2, B=3 lists B with 3 and
// then A with 2. After Saved the order starts afresh, so only keys set since then appear.
const std::vector<ChangedCase> CHANGED = {
    {"a key set again to the same value is listed once",
     {{Do::SetInt, "A", 1}, {Do::SetInt, "A", 1}},
     {"A=int 1"}},
    {"the latest kind and value are listed",
     {{Do::SetInt, "A", 1}, {Do::SetFloat, "A", 2.5f}},
     {"A=float 2.5"}},
    {"keys are listed in the order first set",
     {{Do::SetInt, "B", 1}, {Do::SetInt, "A", 2}, {Do::SetInt, "B", 3}},
     {"B=int 3", "A=int 2"}},
    {"saved empties the list; a later set lists the key again",
     {{Do::SetInt, "A", 1}, {Do::SetInt, "B", 1}, {Do::Saved}, {Do::SetInt, "A", 1}},
     {"A=int 1"}},
    {"a value read from the save is no change", {{Do::Load, "A"}}, {}},
    {"a loaded key set in this run is listed", {{Do::Load, "A"}, {Do::SetFloat, "A", 0.5f}}, {"A=float 0.5"}},
    {"a listed key read again from the save stays listed once",
     {{Do::SetInt, "A", 1}, {Do::Load, "A"}, {Do::SetInt, "A", 2}},
     {"A=int 2"}},
};

TEST(PrefsCacheTest, TheChangedListHoldsEachChangedKeyOnceWithItsLatestValue) {
    for (const ChangedCase& c : CHANGED) {
        SCOPED_TRACE(c.name);
        PrefsCache cache;
        for (const Step& s : c.steps) {
            switch (s.what) {
                case Do::SetInt:
                    cache.SetInt(s.key, static_cast<int>(s.value));
                    break;
                case Do::SetFloat:
                    cache.SetFloat(s.key, s.value);
                    break;
                case Do::Load:
                    cache.Load(s.key, FromSave());
                    break;
                case Do::Saved:
                    cache.Saved();
                    break;
            }
        }
        EXPECT_EQ(Listed(cache), c.listed);
    }
}

TEST(PrefsCacheTest, TheChangedListSurvivesTheMapGrowing) {
    // Far past the list's reserve and many rehashes of the map: each listed node must still be
    // the key's own.
    constexpr int KEYS = 5000;
    PrefsCache cache;
    std::vector<std::string> expected;
    for (int i = 0; i < KEYS; ++i) {
        cache.SetInt("K" + std::to_string(i), i);
        expected.push_back("K" + std::to_string(i) + "=int " + std::to_string(i));
    }
    // Sets every seventh key again to the value it already has, which must neither move it nor
    // list it twice.
    for (int i = 0; i < KEYS; i += 7) cache.SetInt("K" + std::to_string(i), i);
    EXPECT_EQ(Listed(cache), expected);
    cache.Saved();
    EXPECT_TRUE(cache.Changed().empty());
    // The key is still in the cache after Saved, yet it must be listed again when set.
    cache.SetInt("K4999", -1);
    EXPECT_EQ(Listed(cache), std::vector<std::string>{"K4999=int -1"});
}

TEST(PrefsCacheTest, AConvertedValueIsNotedOnceNamingTheSave) {
    PrefsCache cache("save file S");
    cache.Load("K", FromSave());
    // Capturing starts after the load, so the one line counted below comes from a read and not
    // from loading.
    Log::Capture log;
    // The stored 40 can be read as either kind, so the fallback of -1 is not used. Three reads
    // leave a single note.
    EXPECT_EQ(cache.GetFloat("K", -1.0f), 40.0f);
    EXPECT_EQ(cache.GetInt("K", -1), 40);
    EXPECT_EQ(cache.GetFloat("K", -1.0f), 40.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("save file S: key \"K\" holds a real")) << log.Lines()[0].text;

    // Set in this run, the key is typed and has nothing more to note.
    cache.SetInt("K", 41);
    // A key set as an int in this run is no longer converted: reading it as a float gives the
    // fallback, and without a note.
    EXPECT_EQ(cache.GetFloat("K", -1.0f), -1.0f);
    EXPECT_EQ(cache.GetInt("K", -1), 41);
    EXPECT_EQ(log.Lines().size(), 1u);
}
}  // namespace
