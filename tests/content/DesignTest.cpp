// The design data: the built-in file loads, and a broken file is refused naming the field.
#include <gtest/gtest.h>

#include <string>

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
        {Replace(good, "startingMoney = 5", "startingMoney = \"lots\""), "player.startingMoney: expected a number"},
        {Replace(good, "layerCount = 12", "layerCount = 11"), "mine.layerCount: expected a whole number from 12"},
        {Replace(good, "skins = [\"#f1c27d\", \"#c68642\", \"#8d5524\", \"#e0ac69\", \"#ffdbac\"]", "skins = []"),
         "workers.skins: expected at least one skin colour"},
        {Replace(good, "maxFarmerLevel = 10", "maxFarmerLevel = 11"), "workers.gear: expected at least maxFarmerLevel (11)"},
        {Replace(good, "sky = \"#7ec8e3\"", "sky = \"blue\""), "palette.sky: expected a colour"},
        {Replace(good, "[fever]", "[fever\n"), "test.toml:"},
        {Replace(good, "type = \"exponential\", valueAtLevelA = 150", "type = \"cubic\", valueAtLevelA = 150"),
         "mine.digCost.type"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << ErrorOf(c.text);
}
