// The design data: the built-in file loads, and a broken file is refused naming the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Design.h"
#include "content/DesignReader.h"

namespace {
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string ErrorOf(const std::string& text) {
    try {
        (void)Design::Parse(text, "test.toml");
    } catch (const DesignError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(Design, BuiltInDefaultsLoad) {
    const Design& d = Design::Defaults();
    EXPECT_EQ(d.workers.maxFarmerLevel, 10);
    EXPECT_GE(static_cast<int>(d.workers.gear.size()), d.workers.maxFarmerLevel);
    EXPECT_FALSE(d.workers.skins.empty());
    EXPECT_GE(d.mine.layerCount, 12);
    EXPECT_GE(d.mine.bands.size(), 3u);
    EXPECT_GE(d.mine.bands.back().lastLayer, 9);
}

TEST(Design, BrokenFilesAreRefusedNamingTheField) {
    const std::string good = Design::DefaultText();
    struct Case {
        std::string text;
        std::string expected;  // a fragment of the message
    };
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
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << ErrorOf(c.text);
}

// The building needs its three floors, each with a shopkeeper, and the crowd something to show.
TEST(Design, IncompleteBuildingsAndCrowdsAreRefusedNamingTheField) {
    const std::string good = Design::DefaultText();
    const size_t third = good.find("[[surface.floors]]\nname = \"GEM BANK\"");
    const size_t crowd = good.find("# Passers-by");
    ASSERT_NE(third, std::string::npos);
    ASSERT_NE(crowd, std::string::npos);
    const std::string twoFloors = good.substr(0, third) + good.substr(crowd);

    std::string noModels = good;
    for (size_t at; (at = noModels.find("[[crowd.models]]")) != std::string::npos;) {
        const size_t end = noModels.find("\n\n", at);
        noModels.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {twoFloors, "surface.floors: expected three floors, ground floor first (found 2)"},
        {Replace(good, "[surface.floors.shopkeeper]\nmaxLevel = 5\nstartUnlocked = true",
                 "[surface.floors.keeper]\nmaxLevel = 5\nstartUnlocked = true"),
         "surface.floors[0].shopkeeper: expected the floor's shopkeeper"},
        {noModels, "crowd.models: expected at least one passer-by model"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << ErrorOf(c.text);
    const size_t colors = good.find("colors = [\"#e63946\"");
    ASSERT_NE(colors, std::string::npos);
    std::string noColors = good;
    noColors.replace(colors, good.find('\n', colors) - colors, "colors = []");
    EXPECT_NE(ErrorOf(noColors).find("crowd.colors: expected at least one colour"), std::string::npos)
        << ErrorOf(noColors);

    const Design& d = Design::Defaults();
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
    EXPECT_EQ(Design::Defaults().diner.tablesPerFloor, (std::vector<int>{6, 4, 0}));
}
