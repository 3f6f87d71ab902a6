// The design data: the built-in file loads, and a broken file is refused naming the field.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/Design.h"
#include "content/DesignReader.h"

namespace {
// Swaps only the first occurrence of from. An absent from records a failure and returns the text
// unchanged, so a reworded default file shows up here instead of a case quietly parsing the
// unedited text. EXPECT is used because gtest's ASSERT macros need a function returning void.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // std::string::replace throws out_of_range for a position of npos, so the edit is skipped once
    // the failure is recorded.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Parses the text under the name test.toml and turns the outcome into a string the tests can
// search. Only DesignError is caught; another exception type escapes and fails the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        (void)Design::Parse(text, "test.toml");
    } catch (const DesignError& e) {
        // The message is copied into the returned string before the exception object goes away.
        return e.what();
    }
    // Reached only when Parse threw nothing. Tests that expect a file to load compare against this
    // value, and a search for an expected fragment in it fails.
    return "";
}
}  // namespace

TEST(Design, BuiltInDefaultsLoad) {
    const Design& d = Design::Defaults();
    EXPECT_EQ(d.workers.maxFarmerLevel, 10);
    // There must be gear for each level up to the maximum. The cast keeps the comparison between
    // signed values, since size() is unsigned.
    EXPECT_GE(static_cast<int>(d.workers.gear.size()), d.workers.maxFarmerLevel);
    EXPECT_FALSE(d.workers.skins.empty());
    // 12 is also the smallest count the reader accepts: the next test refuses 11.
    EXPECT_GE(d.mine.layerCount, 12);
    EXPECT_GE(d.mine.bands.size(), 3u);
    EXPECT_GE(d.mine.bands.back().lastLayer, 9);
}

TEST(Design, BrokenFilesAreRefusedNamingTheField) {
    // Each case starts from this loadable text and changes one thing, so the field named in the
    // message can be traced to that edit.
    const std::string good = Design::DefaultText();
    struct Case {
        std::string text;
        // Matching a fragment leaves the rest of the message, such as the file name in front, free
        // to change.
        std::string expected;  // a fragment of the message
    };
    // The field named is not always the one edited: raising maxFarmerLevel from 10 to 11 is
    // reported on workers.gear, whose list is then too short. The unclosed [fever header breaks
    // the syntax itself, so no field can be named and only the file name prefix is expected.
    const Case cases[] = {
        {Replace(good, "maxFarmerLevel = 10", ""), "workers.maxFarmerLevel: expected a value"},
        {Replace(good, "startingMoney = 5", "startingMoney = \"lots\""),
         "player.startingMoney: expected a number"},
        {Replace(good, "layerCount = 12", "layerCount = 11"),
         "mine.layerCount: expected a whole number from 12"},
        {Replace(good, "skins = [\"#f1c27d\", \"#c68642\", \"#8d5524\", \"#e0ac69\", \"#ffdbac\"]",
                 "skins = []"),
         "workers.skins: expected at least one skin colour"},
        {Replace(good, "maxFarmerLevel = 10", "maxFarmerLevel = 11"),
         "workers.gear: expected at least maxFarmerLevel (11)"},
        {Replace(good, "sky = \"#7ec8e3\"", "sky = \"blue\""), "palette.sky: expected a colour"},
        {Replace(good, "[fever]", "[fever\n"), "test.toml:"},
        {Replace(good, "type = \"exponential\", valueAtLevelA = 150",
                 "type = \"cubic\", valueAtLevelA = 150"),
         "mine.digCost.type"},
    };
    // The streamed ErrorOf runs only when the check fails, so the second parse costs nothing on a
    // passing run.
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << ErrorOf(c.text);
}

// The building needs its three floors, each with a shopkeeper, and the crowd something to show.
TEST(Design, IncompleteBuildingsAndCrowdsAreRefusedNamingTheField) {
    const std::string good = Design::DefaultText();
    // The header [[surface.floors]] repeats for each floor, so the search includes the name line
    // to land on the third one.
    const size_t third = good.find("[[surface.floors]]\nname = \"GEM BANK\"");
    const size_t crowd = good.find("# Passers-by");
    ASSERT_NE(third, std::string::npos);
    // substr throws when it starts at npos, so a missing marker must stop the test before the text
    // is cut.
    ASSERT_NE(crowd, std::string::npos);
    // Joins the text before the third floor to the text from the crowd comment on. Everything
    // between goes, including the tables that belong to that floor, which leaves the two floors
    // the message counts.
    const std::string twoFloors = good.substr(0, third) + good.substr(crowd);

    std::string noModels = good;
    // Erases one model block per pass until no header is left. A block runs from its header
    // through the next blank line, so with at = 100 and end = 160 the pass removes 62 characters,
    // both newlines included. A last block with no blank line after it is erased to the end of the
    // text.
    for (size_t at; (at = noModels.find("[[crowd.models]]")) != std::string::npos;) {
        const size_t end = noModels.find("\n\n", at);
        noModels.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    struct Case {
        std::string text;
        std::string expected;
    };
    // The shopkeeper case renames a table instead of deleting it, so its keys stay valid TOML
    // under a name the reader does not look for. Replace takes the first match, which is the
    // ground floor's, hence floors[0] in the message.
    const Case cases[] = {
        {twoFloors, "surface.floors: expected three floors, ground floor first (found 2)"},
        {Replace(good, "[surface.floors.shopkeeper]\nmaxLevel = 5\nstartUnlocked = true",
                 "[surface.floors.keeper]\nmaxLevel = 5\nstartUnlocked = true"),
         "surface.floors[0].shopkeeper: expected the floor's shopkeeper"},
        {noModels, "crowd.models: expected at least one passer-by model"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << ErrorOf(c.text);
    // Only the start of the list is matched, so the remaining colours need not be repeated here.
    const size_t colors = good.find("colors = [\"#e63946\"");
    ASSERT_NE(colors, std::string::npos);
    std::string noColors = good;
    // Overwrites from the key up to, but not including, the newline, which keeps the next line
    // separate.
    noColors.replace(colors, good.find('\n', colors) - colors, "colors = []");
    EXPECT_NE(ErrorOf(noColors).find("crowd.colors: expected at least one colour"), std::string::npos)
        << ErrorOf(noColors);

    const Design& d = Design::Defaults();
    // ASSERT stops the test before floors[0] is read from a list of the wrong size.
    ASSERT_EQ(d.surface.floors.size(), 3u);
    EXPECT_TRUE(d.surface.floors[0].shopkeeper.startUnlocked);
    EXPECT_FALSE(d.crowd.models.empty());
    EXPECT_FALSE(d.crowd.colors.empty());
}

// The diner divides its customers among its tables and opens ten of them: a file without those
// tables, or with a negative eating time, is refused.
TEST(Design, DinersWithoutTenTablesOrWithNegativeEatingAreRefused) {
    const std::string good = Design::DefaultText();
    struct Case {
        std::string text;
        std::string expected;
    };
    // The table lists are chosen to break one rule at a time. [3, 3, 3] adds up to 9. [6, -4, 8]
    // adds up to 10, so only the range of a single count can refuse it. [4, 3, 3] has the right
    // length, total and range, so only the rule on when floor 1 opens is left to fail.
    const Case cases[] = {
        {Replace(good, "tablesPerFloor = [6, 4, 0]", "tablesPerFloor = []"),
         "diner.tablesPerFloor: expected one table count per floor (3)"},
        {Replace(good, "tablesPerFloor = [6, 4, 0]", "tablesPerFloor = [3, 3, 3]"),
         "diner.tablesPerFloor: expected ten tables in all (found 9)"},
        {Replace(good, "tablesPerFloor = [6, 4, 0]", "tablesPerFloor = [6, -4, 8]"),
         "diner.tablesPerFloor: expected whole numbers from 0 to 20"},
        {Replace(good, "waitTime = 6.0", "waitTime = -1.0"), "diner.waitTime: expected a number from 0"},
        {Replace(good, "totalMaxCustomers = 30", ""), "diner.totalMaxCustomers: expected a value"},
        {Replace(good, "tablesPerFloor = [6, 4, 0]", "tablesPerFloor = [4, 3, 3]"),
         "diner.tablesPerFloor: expected floor 1's tables to open after it is built"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << ErrorOf(c.text);
    // The built-in split adds up to ten, and its last entry shows that a floor may have no tables.
    EXPECT_EQ(Design::Defaults().diner.tablesPerFloor, (std::vector<int>{6, 4, 0}));
}

// A file nested deep enough would exhaust the stack inside the parser: the depth is measured
// before parsing, so each of these is refused with the limit named instead of crashing.
TEST(Design, DeeplyNestedOrOversizedFilesAreRefusedBeforeParsing) {
    const std::string good = Design::DefaultText();
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    const int deep = 100000;
    struct Case {
        // Labels the case in failure output, because the texts here run to hundreds of thousands
        // of characters.
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"table header", good + "\n[a" + repeat(".a", deep) + "]\nx = 1\n",
         "nested more than 32 levels deep"},
        {"array of tables header", good + "\n[[a" + repeat(".a", deep) + "]]\nx = 1\n",
         "nested more than 32 levels deep"},
        {"dotted key", "a" + repeat(".a", deep) + " = 1\n" + good, "test.toml:1: nested more than 32"},
        {"inline tables", "x = " + repeat("{a = ", deep) + "1" + repeat("}", deep) + "\n" + good,
         "test.toml:1: nested more than 32"},
        {"arrays", "x = " + repeat("[", deep) + "1" + repeat("]", deep) + "\n" + good,
         "test.toml:1: nested more than 32"},
        {"dotted keys in an inline table", "x = { a" + repeat(".a", deep) + " = 1 }\n" + good,
         "nested more than 32"},
        {"33 levels", "x = " + repeat("[", 33) + repeat("]", 33) + "\n" + good, "nested more than 32"},
        {"over 1 MB", good + "\n#" + std::string(Design::MAX_FILE_BYTES, 'x') + "\n",
         "larger than 1048576 bytes (1 MB)"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << c.name;

    // Brackets, dots and braces inside strings and comments are not nesting, and 32 levels are
    // allowed: these reach the field checks (or load).
    const std::string inStrings = "# [[" + repeat("[", 40) + "\n" + good;
    EXPECT_EQ(ErrorOf(inStrings), "");
    // The name holds 80 opening brackets and braces inside quotes, and the comment after it adds
    // 40 more. A depth count that lost track of where the string ends would refuse this file.
    const std::string named =
        Replace(good, "name = \"GEM SHOP\"", "name = \"" + repeat("[{.", 40) + "\"  # " + repeat("{", 40));
    EXPECT_EQ(ErrorOf(named), "");
    // The name must also come through parsing unaltered, not merely be accepted.
    EXPECT_EQ(Design::Parse(named, "test.toml").surface.floors[0].name, repeat("[{.", 40));
    // Exactly 32 levels, the partner of the 33-level case above; together they pin the limit. It
    // also shows that an unknown top-level key such as x does not stop a file from loading.
    const std::string deepest = "x = " + repeat("[", 32) + repeat("]", 32) + "\n" + good;
    EXPECT_EQ(ErrorOf(deepest), "");
}

TEST(Design, FilesOverTheSizeLimitAreRefusedWithoutReadingThemWhole) {
    const std::string path = testing::TempDir() + "deepdig_design_oversized.toml";
    {
        // The enclosing block closes the stream, so all bytes are on disk before LoadFile opens
        // the path. Binary mode keeps newlines as written.
        std::ofstream out(path, std::ios::binary);
        // The comment alone is three times the limit, so the file is too large whatever the
        // default text's length.
        out << Design::DefaultText() << "\n#" << std::string(3 * Design::MAX_FILE_BYTES, 'x') << "\n";
    }
    std::string error;
    // ErrorOf goes through Parse, so the file route needs its own catch. If nothing is thrown,
    // error stays empty and the search below fails.
    try {
        (void)Design::LoadFile(path);
    } catch (const DesignError& e) {
        error = e.what();
    }
    // A file loaded from disk is named by its full path. EXPECT lets the test go on to delete the
    // temporary file even when this fails.
    EXPECT_NE(error.find(path + ": the file is larger than 1048576 bytes"), std::string::npos) << error;
    std::remove(path.c_str());
}

// Values that load but stall or break the game: runaway speeds, curves that are not finite and
// positive at the levels the game reads (a price of NaN or infinity is free), and counts the
// frame cannot carry.
TEST(Design, CurvesAndRatesTheGameCannotRunAreRefusedNamingTheField) {
    const std::string good = Design::DefaultText();
    // Must match the default file character for character, since Replace looks for the whole
    // entry.
    const std::string speedLine =
        "speed = { type = \"linear\", valueAtLevelA = 1.0, valueAtLevelB = 2.5, levelA = 0, levelB = 10, "
        "maxAtLevelB = true }";
    // Rebuilds the speed entry with new end values and the same levels, 0 to 10. Equal ends give a
    // flat curve, so 2500 at both ends is already out of range at level 0.
    auto speed = [&](const std::string& a, const std::string& b) {
        return Replace(good, speedLine,
                       "speed = { type = \"linear\", valueAtLevelA = " + a + ", valueAtLevelB = " + b +
                           ", levelA = 0, levelB = 10, maxAtLevelB = true }");
    };
    // Stops in the middle of the entry on purpose: the rest of the curve, with its closing brace,
    // stays as the default file has it.
    const std::string cost =
        "costToBuy = { type = \"exponential\", valueAtLevelA = 12, valueAtLevelB = 1.0e35";
    auto costToBuy = [&](const std::string& a, const std::string& b) {
        return Replace(
            good, cost,
            "costToBuy = { type = \"exponential\", valueAtLevelA = " + a + ", valueAtLevelB = " + b);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Two cases test a product of fields that each pass their own range. The fastest swing is
    // speed 10 x fever 10 x time scale 2 / clip length 1 = 200 a second, over the limit of 100.
    // The short swing is 5 x 3 x 1 / 0.1 = 150. The threshold case is bounded by the largest
    // 32-bit int, about 2.147e9, instead of the 1e300 allowed for prices.
    const Case cases[] = {
        {"speed 1e6", speed("1.0e6", "1.0e6"), "workers.speed: expected a curve above 0 and at most 10"},
        {"speed 1e30", speed("1.0e30", "1.0e30"), "workers.speed: expected a curve above 0 and at most 10"},
        {"speed 2500", speed("2500", "2500"), "(level 0 gives 2500)"},
        {"speed reaching 0", speed("1.0", "0.0"), "workers.speed: expected a curve above 0"},
        {"fever 100", Replace(good, "speedMultiplier = 3.0", "speedMultiplier = 100"),
         "fever.speedMultiplier: expected a number from 1 to 10 (found 100)"},
        {"fastest swing in the diner",
         Replace(Replace(speed("10", "10"), "speedMultiplier = 3.0", "speedMultiplier = 10.0"),
                 "timeSimulation = 1.0", "timeSimulation = 2.0"),
         "fever.speedMultiplier: expected a fever multiplier that keeps the fastest swing at most 100 a "
         "second"},
        {"short swing", Replace(speed("5", "5"), "digClipLength = 1.0", "digClipLength = 0.1"),
         "x diner.timeSimulation / workers.digClipLength gives 150"},
        {"price 1e300", costToBuy("12", "1.0e300"), "workers.costToBuy: expected a curve above 0"},
        {"price 1e-300", costToBuy("1.0e-300", "1.0e35"), "workers.costToBuy: expected a curve above 0"},
        {"NaN price", costToBuy("1.0e300", "1.0e300"), "(level 1 gives nan)"},
        {"negative line",
         Replace(good, "valueAtLevelA = 8, valueAtLevelB = 2000", "valueAtLevelA = 8, valueAtLevelB = -2000"),
         "player.xpRequired: expected a curve above 0"},
        {"threshold past int",
         Replace(good, "valueAtLevelA = 10, valueAtLevelB = 408",
                 "valueAtLevelA = 10, valueAtLevelB = 1.0e12"),
         "workers.xpToLevelUp: expected a curve above 0 and at most 2.14748e+09"},
        {"dig cost",
         Replace(good, "valueAtLevelA = 150, valueAtLevelB = 1.0e7",
                 "valueAtLevelA = 150, valueAtLevelB = 1.0e300"),
         "mine.digCost: expected a curve above 0"},
        {"upgrade cost",
         Replace(good, "valueAtLevelA = 8, valueAtLevelB = 3.0e6",
                 "valueAtLevelA = 8, valueAtLevelB = 3.0e300"),
         "surface.upgradeCost: expected a curve above 0 and at most 1e+300 at every level from 0 to 15"},
        {"shop reward",
         Replace(good, "valueAtLevelA = 11, valueAtLevelB = 3.3e4",
                 "valueAtLevelA = 11, valueAtLevelB = 3.3e300"),
         "surface.floors[2].shopkeeper.reward: expected a curve above 0"},
        {"time scale", Replace(good, "timeSimulation = 1.0", "timeSimulation = 100.0"),
         "diner.timeSimulation: expected a number from 0.1 to 10"},
        {"text lifetime", Replace(good, "floatingTextLifetime = 0.5", "floatingTextLifetime = 100"),
         "hud.floatingTextLifetime: expected a number from 0 to 5"},
        {"loot every strike", Replace(good, "hitsToLoot = 5", "hitsToLoot = 0"),
         "workers.hitsToLoot: expected a number from 1"},
        {"customers", Replace(good, "totalMaxCustomers = 30", "totalMaxCustomers = 1000"),
         "diner.totalMaxCustomers: expected a whole number from 1 to 100"},
    };
    for (const Case& c : cases) {
        // Kept in a variable because both the check and the failure output need it.
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

// The diner reads the ground floor's pay-out at the number of tables open (up to ten), beyond
// the ground floor shopkeeper's own five levels; its own curves are checked the same way.
TEST(Design, DinerCurvesAreCheckedAtTheTableCounts) {
    const std::string good = Design::DefaultText();
    // Both reward entries begin alike and differ only from valueAtLevelB on, so they are spelled
    // out in full to edit the right one.
    const std::string groundReward =
        "reward = { type = \"exponential\", valueAtLevelA = 6, valueAtLevelB = 25, levelB = 5 }";
    const std::string dinerReward =
        "reward = { type = \"exponential\", valueAtLevelA = 6, valueAtLevelB = 7.0e5, levelB = 10 }";
    const std::string dinerBuild =
        "buildCost = { type = \"exponential\", valueAtLevelA = 1.6e4, valueAtLevelB = 1.0e7, levelB = 2 }";
    // Finite up to level 5, infinite from level 6 on (the float factor overflows).
    const std::string steep =
        "reward = { type = \"exponential\", valueAtLevelA = 6, valueAtLevelB = 1.0e37, levelB = 5 }";
    // Without a pay-out of the diner's own, the ground floor's curve is read at the table counts.
    const std::string noOwnReward = Replace(Replace(good, groundReward, steep), dinerReward, "");
    // The steep curve is usable up to level 5 and fails from level 6, so it is refused only if the
    // check reaches the table counts. The range in the message, 0 to 10, confirms that it does.
    EXPECT_NE(
        ErrorOf(noOwnReward)
            .find("surface.floors[0].shopkeeper.reward: expected a curve above 0 and at most 1e+300 at every "
                  "level from 0 to 10"),
        std::string::npos)
        << ErrorOf(noOwnReward);
    // With one, the shopkeeper's curve is read at its levels only.
    EXPECT_EQ(ErrorOf(Replace(good, groundReward, steep)), "");
    // The line falls by 55 over nine levels, about 6.1 a level: level 0 still gives 5, but level 1
    // is already near -1.1.
    const std::string badOwn = Replace(
        good, dinerReward,
        "reward = { type = \"linear\", valueAtLevelA = 5, valueAtLevelB = -50, levelA = 0, levelB = 9 }");
    EXPECT_NE(ErrorOf(badOwn).find("diner.reward: expected a curve above 0"), std::string::npos)
        << ErrorOf(badOwn);
    // Zero itself is refused, because the curve must be above 0. The message gives the level that
    // fails, here level 0.
    const std::string badBuild = Replace(
        good, dinerBuild,
        "buildCost = { type = \"linear\", valueAtLevelA = 0, valueAtLevelB = 100, levelA = 0, levelB = 2 }");
    EXPECT_NE(
        ErrorOf(badBuild).find("diner.buildCost: expected a curve above 0 and at most 1e+300 at every level "
                               "from 0 to 2, the levels the game reads (level 0 gives 0)"),
        std::string::npos)
        << ErrorOf(badBuild);
}

// The diner's upgrade prices by floor: one curve per floor, each checked at its own floor's
// shopkeeper levels, and not beside the one curve for every floor. Without them, one curve.
TEST(Design, DinerUpgradeCurvesByFloorAreCheckedFloorByFloor) {
    const std::string good = Design::DefaultText();
    // Includes the indentation and the newline, so removing it takes out one whole array element
    // and leaves a well-formed list of two.
    const std::string floor1 =
        "    { type = \"exponential\", valueAtLevelA = 7.0e5, valueAtLevelB = 4.0e6, levelB = 2, maxAtLevelB "
        "= "
        "true },\n";
    // The cases that replace this opening add a key called unused, which takes over the original
    // list's remaining lines. The file stays valid TOML, and only the value of upgradeCostByFloor
    // is wrong.
    const std::string list = "upgradeCostByFloor = [\n";
    // The 7.0e5 is needed to tell the diner's reward from the ground floor's, which starts the
    // same way. Text inserted before it lands in the diner's table.
    const std::string reward = "reward = { type = \"exponential\", valueAtLevelA = 6, valueAtLevelB = 7.0e5";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // In the case above the ground floor's levels, the line drops 1.0e5 a level: level 5 still
    // gives 5.0e5 and level 10 gives exactly 0. Checking floor 1 against the ground floor's five
    // levels would let it through.
    const Case cases[] = {
        {"two curves", Replace(good, floor1, ""),
         "diner.upgradeCostByFloor: expected one curve per floor (3, found 2)"},
        // Positive up to the ground floor's level 5, negative at the first floor's level 11.
        {"bad above the ground floor's levels",
         Replace(
             good, floor1,
             "{ type = \"linear\", valueAtLevelA = 1.0e6, valueAtLevelB = 0, levelA = 0, levelB = 10 },\n"),
         "diner.upgradeCostByFloor[1]: expected a curve above 0 and at most 1e+300 at every level from 0 to "
         "11, the levels the game reads (level 10 gives 0)"},
        {"beside the one curve",
         Replace(good, reward,
                 "upgradeCost = { type = \"exponential\", valueAtLevelA = 8, valueAtLevelB = 4.0e5, levelB = "
                 "4 }\n" +
                     reward),
         "diner.upgradeCostByFloor: expected either upgradeCost or upgradeCostByFloor, not both"},
        {"numbers", Replace(good, list, "upgradeCostByFloor = [1, 2, 3]\nunused = [\n"),
         "diner.upgradeCostByFloor[0]: expected a table"},
        {"not an array", Replace(good, list, "upgradeCostByFloor = 5\nunused = [\n"),
         "diner.upgradeCostByFloor: expected an array of tables"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_EQ(Design::Defaults().diner.upgradeCostByFloor.size(), 3u);
}

// The time away's section may be left out (design files written before it keep working); when it
// is there, every value is checked, and a cap shorter than the least absence that earns is refused.
TEST(Design, TheAwaySectionIsOptionalAndCheckedWhenGiven) {
    const std::string good = Design::DefaultText();
    const size_t away = good.find("[away]");
    ASSERT_NE(away, std::string::npos);
    // Drops the section from its header through the blank line that ends it; the + 2 steps over
    // both newlines.
    const std::string without = good.substr(0, away) + good.substr(good.find("\n\n", away) + 2);
    const Design d = Design::Parse(without, "test.toml");
    // These fallbacks equal the values written in the default file, so leaving the section out
    // behaves the same as keeping it unedited.
    EXPECT_EQ(d.away.capSeconds, 7200.0);
    EXPECT_EQ(d.away.rateFactor, 1.0);
    EXPECT_EQ(d.away.minSeconds, 60.0);
    EXPECT_EQ(d.away.stampInterval, 10.0f);

    // Both values differ from the fallbacks, so a reader that ignored the section would fail here.
    const Design own = Design::Parse(Replace(Replace(good, "capSeconds = 7200", "capSeconds = 600"),
                                             "rateFactor = 1.0", "rateFactor = 0.5"),
                                     "test.toml");
    EXPECT_EQ(own.away.capSeconds, 600.0);
    EXPECT_EQ(own.away.rateFactor, 0.5);

    struct Case {
        std::string text;
        std::string expected;
    };
    // A cap of 30 is within its own range and is refused only against minSeconds = 60. Removing
    // minSeconds shows that the section is optional as a whole: once present, a missing value is
    // an error and is not filled in. TOML accepts nan as a number, and since comparisons with it
    // are false, it has its own message.
    const Case cases[] = {
        {Replace(good, "capSeconds = 7200", "capSeconds = -1"), "away.capSeconds: expected a number from 0"},
        {Replace(good, "capSeconds = 7200", "capSeconds = 30"),
         "away.capSeconds: expected a number at least away.minSeconds (60)"},
        {Replace(good, "rateFactor = 1.0", "rateFactor = \"double\""), "away.rateFactor: expected a number"},
        {Replace(good, "rateFactor = 1.0", "rateFactor = 1e9"), "away.rateFactor: expected a number from 0"},
        {Replace(good, "minSeconds = 60", ""), "away.minSeconds: expected a value"},
        {Replace(good, "stampInterval = 10", "stampInterval = 0"),
         "away.stampInterval: expected a number from 0.1"},
        {Replace(good, "stampInterval = 10", "stampInterval = nan"),
         "away.stampInterval: expected a finite number"},
    };
    // The cases have no names, so the expected fragment is printed to tell which one failed.
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos)
            << c.expected << " / " << ErrorOf(c.text);
}
