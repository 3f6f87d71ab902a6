/*
 * Turns TOML text into a Design and refuses it with a DesignError at the first value that breaks a
 * rule. A file goes from LoadFile to Parse, which checks size and nesting on the raw text, lets
 * the TOML library build the tree, and then reads it section by section through DesignReader. The
 * order of sections matters: curves are checked over the levels the game can reach, and those
 * ranges come from values read earlier, so some checks wait until the later section is in.
 * Defaults sends the built-in text down the same path.
 */
#include "content/Design.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/DesignReader.h"

namespace {
// The exact string type is required, so a number in the list is refused and not converted. Path
// and index go into the message, as in workers.skins[2].
Color ColorAt(const toml::array& a, size_t i, const std::string& path) {
    auto s = a[i].value_exact<std::string>();
    Color c;
    if (!s || !Color::TryParseHex(*s, c))
        throw DesignError("design data: " + path + "[" + std::to_string(i) +
                          "]: expected a colour like \"#rrggbb\"");
    return c;
}

// A spawner's interval and the random share of each wait, which must leave every wait positive.
// The deepest layer that can be dug.
constexpr int LAST_DUG_LAYER = 9;
// Player levels an experience curve must serve; nothing stops a player below them.
constexpr int PLAYER_LEVELS_CHECKED = 1000;
// Prices and rewards are amounts: any finite positive double.
constexpr double MAX_AMOUNT = 1e300;
// An experience threshold is a 32-bit count.
constexpr double MAX_WHOLE_VALUE = 2147483647.0;
// Swings a second of one miner at speed 1 per clip length; see the check on fever.speedMultiplier.
constexpr double MAX_WORKER_SPEED = 10.0;
// Compared with the fastest possible swing near the end of Parse, once speeds, fever multiplier,
// time scale and clip length are all known.
constexpr double MAX_SWINGS_PER_SECOND = 100.0;

// Shared by the crowd and the diner, which use the same two field names in their own sections. The
// bounds on single fields come first, then the rule that ties the two together.
void ReadSpawnTimes(const DesignReader& r, float& interval, float& offset) {
    interval = r.Float("spawnInterval", 0.05, 1000);
    offset = r.Float("spawnRandomOffset", 0, 1000);
    // Equality is refused too: an interval of 2 with an offset of 2 could leave a wait of 0.
    if (offset >= interval)
        r.Fail("spawnRandomOffset", "a number below spawnInterval, so every wait between spawns is positive");
}

// The reader builds nested tables by recursion, so a file nested deep enough would exhaust the
// stack before any field is checked. This scan measures the nesting without building anything:
// one pass, no recursion, stopping at the first level past the limit. Each table header part,
// dotted key part, inline table and array counts as a level; strings and comments are skipped.
void RefuseTooDeep(const std::string& text, const std::string& sourceName) {
    const size_t n = text.size();
    size_t line = 1;
    auto refuse = [&]() {
        throw DesignError("design data: " + sourceName + ":" + std::to_string(line) + ": nested more than " +
                          std::to_string(Design::MAX_NESTING) +
                          " levels deep (tables, dotted keys and arrays); the limit keeps the reader safe");
    };
    // Skips the string starting at text[i] (a quote) and returns the index after it.
    auto skipString = [&](size_t i) {
        // The opening quote decides what closes the string. Three in a row open a multi-line
        // string; an empty pair does not, because its third character differs, and it closes on
        // the next pass of the loop.
        const char q = text[i];
        const bool multi = i + 2 < n && text[i + 1] == q && text[i + 2] == q;
        i += multi ? 3 : 1;
        while (i < n) {
            const char c = text[i];
            // Only double-quoted strings have escapes; in single quotes a backslash is plain text.
            // Skipping two characters keeps an escaped quote from ending the string.
            if (c == '\\' && q == '"') {
                i += 2;
                continue;
            }
            if (c == '\n') {
                // Returns the index of the newline itself, so the main loop still counts the line.
                if (!multi) return i;  // unterminated: the parser reports it
                ++line;
            }
            // Inside a multi-line string one or two quotes are content; only three together end
            // it.
            if (c == q && (!multi || (i + 2 < n && text[i + 1] == q && text[i + 2] == q)))
                return i + (multi ? 3 : 1);
            ++i;
        }
        // Reached when the text ends inside a string. Returning n, not i, matters because the
        // steps of two or three above may have gone past the end.
        return n;
    };
    // Holds absolute depths, not steps: the last entry already includes the header and the
    // enclosing brackets. It is pushed and popped together with kinds, so both have the same
    // length.
    std::vector<int> depths;  // the nesting inside each open inline table or array
    std::vector<char> kinds;  // '{' or '['
    int headerDepth = 0;      // levels of the current table header
    int keyDots = 0;          // dots of the key being read
    int valueExtra = 0;       // dots of the key whose value is being read
    // Tells the two meanings of a dot and a bracket apart: in a key a dot adds a level, while in a
    // value such as 1.5 it does not.
    bool inKey = true;
    bool lineStart = true;
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        // The depth at which the current key or value sits: that of the innermost open bracket, or
        // of the table header when none is open.
        const int base = depths.empty() ? headerDepth : depths.back();
        if (c == '\n') {
            ++line;
            // A line break ends a key and its value only outside brackets. An array may run over
            // several lines, so inside one the state is kept.
            if (depths.empty()) {
                inKey = true;
                keyDots = valueExtra = 0;
            }
            lineStart = true;
            ++i;
            continue;
        }
        // Leaves lineStart alone, so an indented table header is still recognised as one.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        const bool atLineStart = lineStart;
        lineStart = false;
        // Stops on the newline without consuming it, so that the newline branch does the counting
        // and the reset.
        if (c == '#') {
            while (i < n && text[i] != '\n') ++i;
            continue;
        }
        // Jumping over the whole string hides brackets, dots and hash signs inside it; a quoted
        // key part like "a.b" therefore counts as one part.
        if (c == '"' || c == '\'') {
            i = skipString(i);
            continue;
        }
        // The same character opens an array, but only after an equals sign or inside another
        // bracket. Key position, no open bracket and the start of a line together leave just the
        // header.
        if (c == '[' && inKey && depths.empty() && atLineStart) {
            // A table header, [a.b] or [[a.b]]: its dots up to the closing bracket.
            int levels = 1;
            ++i;
            // The second bracket is a level of its own, for the array that holds the tables:
            // [[a.b]] counts 1 + 1 + 1 dot = 3, and [a.b] counts 2.
            if (i < n && text[i] == '[') {
                ++levels;
                ++i;
            }
            while (i < n && text[i] != ']' && text[i] != '\n') {
                if (text[i] == '"' || text[i] == '\'') {
                    i = skipString(i);
                    continue;
                }
                // Checked at each dot, so an overlong header is refused at the first level too
                // many and not read to its end.
                if (text[i] == '.' && ++levels > Design::MAX_NESTING) refuse();
                ++i;
            }
            if (levels > Design::MAX_NESTING) refuse();
            // Replaces the former value, since a header names its path from the root and not from
            // the table before it.
            headerDepth = levels;
            while (i < n && text[i] == ']') ++i;
            continue;
        }
        if (inKey) {
            // The increment runs only when the character is a dot. Under [a.b], the key c.d.e
            // reaches 2 + 2 = 4 at its second dot.
            if (c == '.' && base + ++keyDots > Design::MAX_NESTING) refuse();
            if (c == '=') {
                // The value begins here. The key's dots move to valueExtra, because a bracket
                // opened by the value lies below the tables those dots create.
                inKey = false;
                valueExtra = keyDots;
                keyDots = 0;
            }
            // A brace right after the opening one arrives while a key is still expected, so the
            // value branch below would never see it. Without this pop the table would stay open
            // and add to the depth of what follows.
            if (c == '}' && !kinds.empty() && kinds.back() == '{') {  // an empty inline table
                depths.pop_back();
                kinds.pop_back();
                inKey = false;
            }
            ++i;
            continue;
        }
        if (c == '{' || c == '[') {
            // Under [a.b], the line c.d = [[1]] gives 2 + 1 + 1 = 4 for the outer array. The inner
            // one starts from base 4 with no dots left and gives 5.
            const int depth = base + valueExtra + 1;
            if (depth > Design::MAX_NESTING) refuse();
            depths.push_back(depth);
            kinds.push_back(c);
            // The dots are now part of the pushed depth; kept here, they would be counted again
            // for each bracket inside.
            valueExtra = 0;
            // Only an inline table expects keys. The elements of an array are values, so inKey
            // stays false there.
            if (c == '{') {
                inKey = true;
                keyDots = 0;
            }
        } else if ((c == '}' || c == ']') && !kinds.empty() && kinds.back() == (c == '}' ? '{' : '[')) {
            // Pops only for a bracket of the matching kind, so the stacks never run below empty; a
            // mismatched one is left for the parser to report.
            depths.pop_back();
            kinds.pop_back();
        } else if (c == ',') {
            valueExtra = 0;
            // After a comma an inline table goes on with a new key, while an array goes on with
            // another value.
            if (!kinds.empty() && kinds.back() == '{') {
                inKey = true;
                keyDots = 0;
            }
        }
        ++i;
    }
}

// The cheap size test comes first and so bounds the length of the nesting scan. A text of exactly
// MAX_FILE_BYTES is accepted.
void RefuseOversized(const std::string& text, const std::string& sourceName) {
    if (text.size() > Design::MAX_FILE_BYTES)
        throw DesignError("design data: " + sourceName + ": the file is larger than " +
                          std::to_string(Design::MAX_FILE_BYTES) +
                          " bytes (1 MB), the most a design file may be");
    RefuseTooDeep(text, sourceName);
}
}  // namespace

// Returns a complete Design or throws; a half-read one never leaves this function. sourceName is
// used only in messages and need not be a real file.
Design Design::Parse(const std::string& text, const std::string& sourceName) {
    // Has to come before toml::parse, whose recursion is what the nesting limit guards.
    RefuseOversized(text, sourceName);
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        std::ostringstream msg;
        msg << "design data: " << sourceName << ":" << e.source().begin.line << ":" << e.source().begin.column
            << ": " << e.description();
        // Passed on as a DesignError with line and column, so callers have one type to catch for
        // bad syntax and bad values alike.
        throw DesignError(msg.str());
    }
    DesignReader r(root, "");
    Design d;

    DesignReader player = r.Section("player");
    d.player.startingMoney = player.Number("startingMoney", 0, 1e300);
    d.player.xpRequired = player.Curve("xpRequired");
    // The constant is a count of levels and the argument is the last level, hence 999 for 1000
    // levels counted from 0.
    player.CheckCurve("xpRequired", d.player.xpRequired, PLAYER_LEVELS_CHECKED - 1, MAX_WHOLE_VALUE, true);

    DesignReader touch = r.Section("touch");
    d.touch.tapThreshold = touch.Float("tapThreshold", 0.01, 5);
    d.touch.swipeThreshold = touch.Float("swipeThreshold", 0, 1000);

    DesignReader w = r.Section("workers");
    // Read early because the gear count, the bands' reward curves and the speed and price ranges
    // below are all measured against it.
    d.workers.maxFarmerLevel = w.Int("maxFarmerLevel", 1, 1000);
    d.workers.buttonSpamMinInterval = w.Float("buttonSpamMinInterval", 0.001, 10);
    d.workers.firstMinerUnlocked = w.Bool("firstMinerUnlocked");
    d.workers.hitsToLoot = w.Float("hitsToLoot", 1, 1e6);
    // The lower bound keeps zero out: the swing rate in the fever section divides by this length.
    d.workers.digClipLength = w.Float("digClipLength", 0.1, 60);
    d.workers.strikeTime = w.Float("strikeTime", 0, 1);
    d.workers.rightSideOffsetZ = w.Float("rightSideOffsetZ", -100, 100);
    // These three curves are only read here. Their checks wait until the surface section is in,
    // because their ranges depend on the layer count and on the shopkeepers' levels too.
    d.workers.xpToLevelUp = w.Curve("xpToLevelUp");
    d.workers.costToBuy = w.Curve("costToBuy");
    d.workers.speed = w.Curve("speed");
    {
        // Fetched from the root table directly. A missing field, a value that is no array and an
        // empty array end in the same message.
        const toml::array* skins = root["workers"]["skins"].as_array();
        if (!skins || skins->empty())
            throw DesignError(
                "design data: workers.skins: expected at least one skin colour (the miners' materials)");
        for (size_t i = 0; i < skins->size(); ++i)
            d.workers.skins.push_back(ColorAt(*skins, i, "workers.skins"));
    }
    if (!w.Has("gear")) w.Fail("gear", "one gear entry per level up to maxFarmerLevel");
    for (const DesignReader& g : w.Sections("gear")) {
        Gear gear;
        gear.slot = g.String("slot");
        if (gear.slot != "Head" && gear.slot != "Hand" && gear.slot != "Both")
            g.Fail("slot", "\"Head\", \"Hand\" or \"Both\"");
        gear.color = g.ColorValue("color");
        gear.trim = g.ColorValue("trim");
        d.workers.gear.push_back(gear);
    }
    // A lower limit only: entries beyond maxFarmerLevel are accepted and kept.
    if (static_cast<int>(d.workers.gear.size()) < d.workers.maxFarmerLevel)
        w.Fail("gear", "at least maxFarmerLevel (" + std::to_string(d.workers.maxFarmerLevel) +
                           ") entries, one per level (found " + std::to_string(d.workers.gear.size()) + ")");

    DesignReader m = r.Section("mine");
    d.mine.layerCount = m.Int("layerCount", 12, 64);
    d.mine.layerHeight = m.Float("layerHeight", 0.5, 100);
    d.mine.firstLayerY = m.Float("firstLayerY", -1000, 1000);
    d.mine.minerX = m.Float("minerX", 0.1, 100);
    d.mine.oreX = m.Float("oreX", 0, 100);
    d.mine.digCost = m.Curve("digCost");
    // Read at the deepest dug layer less one: 0 to the last layer that can be dug less one.
    m.CheckCurve("digCost", d.mine.digCost, LAST_DUG_LAYER - 1, MAX_AMOUNT);
    for (double v : m.Numbers("digEffectOffset", 3)) d.mine.digEffectOffset.push_back(static_cast<float>(v));
    // Starting from 0 works with the lower bound of 1 on lastLayer, so the first band always
    // covers at least one layer.
    int previous = 0;
    for (const DesignReader& b : m.Sections("bands")) {
        Band band;
        band.name = b.String("name");
        band.lastLayer = b.Int("lastLayer", 1, 1000);
        // Must rise strictly: last layers 3, 6, 9 give the second band layers 4 to 6, while 3
        // followed by 3 would leave it none.
        if (band.lastLayer <= previous) b.Fail("lastLayer", "a layer below the previous band's last layer");
        previous = band.lastLayer;
        band.rock = b.ColorValue("rock");
        band.ore = b.ColorValue("ore");
        band.oreHighlight = b.ColorValue("oreHighlight");
        band.loot = b.ColorValue("loot");
        band.currencyOnFarm = b.Number("currencyOnFarm", 0, 1e300);
        band.lootReward = b.Number("lootReward", 0, 1e300);
        band.lootXp = b.Int("lootXp", 0, 1000000);
        band.rewardEquation = b.Curve("rewardEquation");
        // Relies on the workers section having been read, since the range ends at the miners' top
        // level.
        b.CheckCurve("rewardEquation", band.rewardEquation, d.workers.maxFarmerLevel, MAX_AMOUNT);
        d.mine.bands.push_back(band);
    }
    // Has to precede the next check, which calls back(); on an empty vector that is undefined.
    if (d.mine.bands.empty()) m.Fail("bands", "at least one band");
    // Last layers rise from band to band, so looking at the final one is enough to know how deep
    // they reach.
    if (d.mine.bands.back().lastLayer < LAST_DUG_LAYER)
        m.Fail("bands", "bands that reach layer 9, the deepest one that can be dug");

    DesignReader l = r.Section("loot");
    d.loot.speedX = l.Float("speedX", 0, 100);
    d.loot.speedY = l.Float("speedY", 0, 100);
    d.loot.flySpeed = l.Float("flySpeed", 0.01, 100);
    for (double v : l.Numbers("offset", 3)) d.loot.offset.push_back(static_cast<float>(v));
    d.loot.lowestFarmableDespawnTimer = l.Float("lowestFarmableDespawnTimer", 0, 60);
    d.loot.extraTimeBetweenLayers = l.Float("extraTimeBetweenLayers", 0, 100);
    d.loot.sphereRange = l.Float("sphereRange", 0.01, 100);
    d.loot.radius = l.Float("radius", 0.01, 10);
    d.loot.gravityScale = l.Float("gravityScale", 0, 100);

    DesignReader sf = r.Section("surface");
    d.surface.floorHeight = sf.Float("floorHeight", 1, 100);
    d.surface.buildingHalfWidth = sf.Float("buildingHalfWidth", 1, 100);
    d.surface.buildCost = sf.Curve("buildCost");
    d.surface.upgradeCost = sf.Curve("upgradeCost");
    d.surface.registerHitsToLoot = sf.Float("registerHitsToLoot", 1, 1e6);
    d.surface.payoutEffectLifetime = sf.Float("payoutEffectLifetime", 0.1, 10);
    // Gives a missing field its own message; a list of the wrong length is reported after the
    // loop, with the number found.
    if (!sf.Has("floors")) sf.Fail("floors", "three floors, ground floor first (the field is missing)");
    for (const DesignReader& fl : sf.Sections("floors")) {
        Floor floor;
        floor.name = fl.String("name");
        floor.wall = fl.ColorValue("wall");
        floor.trim = fl.ColorValue("trim");
        floor.awning = fl.ColorValue("awning");
        if (!fl.Has("shopkeeper")) fl.Fail("shopkeeper", "the floor's shopkeeper (every floor has one)");
        DesignReader k = fl.Section("shopkeeper");
        floor.shopkeeper.maxLevel = k.Int("maxLevel", 1, 1000);
        floor.shopkeeper.startUnlocked = k.Bool("startUnlocked");
        floor.shopkeeper.apron = k.ColorValue("apron");
        // Checked only after the diner section, because the ground floor's range can depend on the
        // number of tables.
        floor.shopkeeper.reward = k.Curve("reward");
        d.surface.floors.push_back(floor);
    }
    if (d.surface.floors.size() != 3)
        sf.Fail("floors",
                "three floors, ground floor first (found " + std::to_string(d.surface.floors.size()) + ")");
    // The upgrade curve is shared by the floors, so it must hold up to the highest of their
    // levels: tops of 5, 4 and 3 give 5.
    int topShopLevel = 0;
    for (const Floor& floor : d.surface.floors)
        topShopLevel = std::max(topShopLevel, floor.shopkeeper.maxLevel);
    // Read at the floor to be built: 0 (none stands) to the top floor.
    sf.CheckCurve("buildCost", d.surface.buildCost, static_cast<int>(d.surface.floors.size()) - 1,
                  MAX_AMOUNT);
    sf.CheckCurve("upgradeCost", d.surface.upgradeCost, topShopLevel, MAX_AMOUNT);
    // A worker's curves are read at its own level (miners and shopkeepers alike), and its price
    // and experience threshold at its number plus its level (two miners to a layer).
    const int speedLevels = std::max(d.workers.maxFarmerLevel, topShopLevel);
    // With 12 layers the miners are numbered 0 to 23, so a top level of 10 gives 23 + 10 = 33.
    // Three floors with top level 5 give 2 + 5 = 7, and the larger, 33, is used.
    const int numberedLevels = std::max(2 * d.mine.layerCount - 1 + d.workers.maxFarmerLevel,
                                        static_cast<int>(d.surface.floors.size()) - 1 + topShopLevel);
    w.CheckCurve("speed", d.workers.speed, speedLevels, MAX_WORKER_SPEED);
    w.CheckCurve("costToBuy", d.workers.costToBuy, numberedLevels, MAX_AMOUNT);
    w.CheckCurve("xpToLevelUp", d.workers.xpToLevelUp, numberedLevels, MAX_WHOLE_VALUE, true);

    DesignReader cr = r.Section("crowd");
    ReadSpawnTimes(cr, d.crowd.spawnInterval, d.crowd.spawnRandomOffset);
    d.crowd.waitTime = cr.Float("waitTime", 0, 1000);
    d.crowd.randomWaitTimeOffset = cr.Float("randomWaitTimeOffset", 0, 1000);
    d.crowd.maxActiveCustomers = cr.Int("maxActiveCustomers", 0, 100);
    d.crowd.startX = cr.Float("startX", -1000, 1000);
    d.crowd.buyX = cr.Float("buyX", -1000, 1000);
    d.crowd.despawnX = cr.Float("despawnX", -1000, 1000);
    if (!cr.Has("models")) cr.Fail("models", "at least one passer-by model (the field is missing)");
    for (const DesignReader& mr : cr.Sections("models")) {
        CrowdModel model;
        model.name = mr.String("name");
        model.height = mr.Float("height", 0.2, 5);
        model.width = mr.Float("width", 0.2, 5);
        model.hat = mr.String("hat");
        if (model.hat != "none" && model.hat != "cap" && model.hat != "top" && model.hat != "bun")
            mr.Fail("hat", "\"none\", \"cap\", \"top\" or \"bun\"");
        model.speed = mr.Float("speed", 0.1, 20);
        d.crowd.models.push_back(model);
    }
    // Catches a list that is present but empty, which the Has test above lets through.
    if (d.crowd.models.empty()) cr.Fail("models", "at least one passer-by model");
    {
        const toml::array* colors = root["crowd"]["colors"].as_array();
        if (!colors || colors->empty())
            throw DesignError(
                "design data: crowd.colors: expected at least one colour (passers-by and bags)");
        for (size_t i = 0; i < colors->size(); ++i)
            d.crowd.colors.push_back(ColorAt(*colors, i, "crowd.colors"));
    }

    DesignReader dn = r.Section("diner");
    d.diner.timeSimulation = dn.Float("timeSimulation", 0.1, 10);
    ReadSpawnTimes(dn, d.diner.spawnInterval, d.diner.spawnRandomOffset);
    d.diner.waitTime = dn.Float("waitTime", 0, 10000);
    d.diner.randomWaitTimeOffset = dn.Float("randomWaitTimeOffset", 0, 10000);
    d.diner.totalMaxCustomers = dn.Int("totalMaxCustomers", 1, 100);
    d.diner.startX = dn.Float("startX", -1000, 1000);
    d.diner.waitX = dn.Float("waitX", -1000, 1000);
    d.diner.despawnX = dn.Float("despawnX", -1000, 1000);
    d.diner.liftX = dn.Float("liftX", -100, 100);
    d.diner.tablesMinX = dn.Float("tablesMinX", -100, 100);
    d.diner.tablesMaxX = dn.Float("tablesMaxX", -100, 100);
    d.diner.customerScale = dn.Float("customerScale", 0.1, 10);
    // Optional: when the field is absent the member stays unset. When given, it is checked over
    // the same floors as the surface's own curve.
    if (dn.Has("buildCost")) {
        d.diner.buildCost = dn.Curve("buildCost");
        dn.CheckCurve("buildCost", *d.diner.buildCost, static_cast<int>(d.surface.floors.size()) - 1,
                      MAX_AMOUNT);
    }
    if (dn.Has("upgradeCost")) {
        d.diner.upgradeCost = dn.Curve("upgradeCost");
        dn.CheckCurve("upgradeCost", *d.diner.upgradeCost, topShopLevel, MAX_AMOUNT);
    }
    if (dn.Has("upgradeCostByFloor")) {
        // Works because upgradeCost has been read just above; with the two blocks swapped, a file
        // giving both would pass.
        if (d.diner.upgradeCost)
            dn.Fail("upgradeCostByFloor", "either upgradeCost or upgradeCostByFloor, not both");
        d.diner.upgradeCostByFloor = dn.Curves("upgradeCostByFloor");
        // The loop below indexes the curves by floor, so the sizes must agree before it runs.
        if (d.diner.upgradeCostByFloor.size() != d.surface.floors.size())
            dn.Fail("upgradeCostByFloor", "one curve per floor (" + std::to_string(d.surface.floors.size()) +
                                              ", found " + std::to_string(d.diner.upgradeCostByFloor.size()) +
                                              ")");
        // Each read at its own floor's levels.
        for (size_t f = 0; f < d.surface.floors.size(); ++f)
            dn.CheckCurve("upgradeCostByFloor[" + std::to_string(f) + "]", d.diner.upgradeCostByFloor[f],
                          d.surface.floors[f].shopkeeper.maxLevel, MAX_AMOUNT);
    }
    {
        const toml::array* tables = root["diner"]["tablesPerFloor"].as_array();
        // The null test comes first, so size() is not called when the field is missing or is no
        // array. An equal size also lets later loops use one index for floors and tables.
        if (!tables || tables->size() != d.surface.floors.size())
            dn.Fail("tablesPerFloor",
                    "one table count per floor (" + std::to_string(d.surface.floors.size()) + ")");
        int total = 0;
        for (size_t i = 0; i < tables->size(); ++i) {
            // The exact integer type is required, so 3.0 is refused. The range is tested on the
            // 64-bit value, before it is narrowed to int.
            auto n = (*tables)[i].value_exact<int64_t>();
            if (!n || *n < 0 || *n > 20) dn.Fail("tablesPerFloor", "whole numbers from 0 to 20");
            d.diner.tablesPerFloor.push_back(static_cast<int>(*n));
            total += static_cast<int>(*n);
        }
        // Every table opening divides the customers among the tables, and the tenth is the goal.
        if (total < 10) dn.Fail("tablesPerFloor", "ten tables in all (found " + std::to_string(total) + ")");
        // Tables open one per build and one per shopkeeper level, in order: a floor's tables must
        // not come up before the floor is built, or its customers would have nowhere to walk.
        int openedBefore = 0, tablesBefore = 0;
        // With top shopkeeper levels 3 and 2 on the lower floors, tables 4, 3, 3 pass: floor 0
        // brings 1 + 3 = 4 openings for 4 tables, and floor 1 raises both to 7. Tables 3, 4, 3
        // fail at floor 1, where 4 openings exceed the 3 tables below.
        for (size_t f = 0; f < d.diner.tablesPerFloor.size(); ++f) {
            // A floor without tables is not tested, having none that could open early, but its
            // openings still count for the floors above.
            if (d.diner.tablesPerFloor[f] > 0 && openedBefore > tablesBefore)
                dn.Fail("tablesPerFloor",
                        "floor " + std::to_string(f) + "'s tables to open after it is built: the " +
                            std::to_string(openedBefore) +
                            " openings of the floors below (a build and each shopkeeper level) "
                            "need as many tables below it (found " +
                            std::to_string(tablesBefore) + ")");
            openedBefore += 1 + d.surface.floors[f].shopkeeper.maxLevel;
            tablesBefore += d.diner.tablesPerFloor[f];
        }
        // The pay-out is read at the number of tables open: the diner's own curve when given,
        // else the ground floor shopkeeper's.
        if (dn.Has("reward")) {
            // Checked up to the total of tables, which is why the counts have to be read before
            // it.
            d.diner.reward = dn.Curve("reward");
            dn.CheckCurve("reward", *d.diner.reward, total, MAX_AMOUNT);
        }
    }
    for (size_t i = 0; i < d.surface.floors.size(); ++i) {
        const Shopkeeper& k = d.surface.floors[i].shopkeeper;
        int last = k.maxLevel;
        // The readers of the first pass over the floors are gone, so this one is made anew to
        // report against the right floor.
        DesignReader keeper = sf.Sections("floors")[i].Section("shopkeeper");
        // Without a reward curve of the diner's own, the ground floor's curve is read by table
        // count as well as by level. With top level 3 and 10 tables it is checked up to 10.
        if (i == 0 && !d.diner.reward) {
            int tables = 0;
            for (int n : d.diner.tablesPerFloor) tables += n;
            last = std::max(last, tables);
        }
        keeper.CheckCurve("reward", k.reward, last, MAX_AMOUNT);
    }

    DesignReader f = r.Section("fever");
    d.fever.feverBuffer = f.Float("feverBuffer", 0, 100);
    d.fever.speedMultiplier = f.Float("speedMultiplier", 1, 10);
    d.fever.feverDuration = f.Float("feverDuration", 0, 1000);
    {
        // Each swing strikes, pays and may throw out a piece of loot: the fastest a miner can
        // swing is what a frame must carry. The diner's time scale speeds every swing too.
        double fastest = 0;
        // Tries each level and keeps the largest speed, since nothing here makes the curve rise:
        // its peak may lie below the top level. The range includes shopkeeper levels.
        for (int level = 0; level <= speedLevels; ++level)
            fastest = std::max(fastest, d.workers.speed.GetDoubleValueAtLevel(level));
        const double rate =
            fastest * d.fever.speedMultiplier * d.diner.timeSimulation / d.workers.digClipLength;
        // Exactly 100 passes: speed 10 x multiplier 5 x time scale 1 / clip length 0.5 gives 100,
        // and a multiplier of 6 gives 120 and is refused.
        if (rate > MAX_SWINGS_PER_SECOND) {
            char buf[320];
            std::snprintf(
                buf, sizeof buf,
                "a fever multiplier that keeps the fastest swing at most %g a second: workers.speed "
                "at its top (%g) x fever.speedMultiplier x diner.timeSimulation / "
                "workers.digClipLength gives %g",
                MAX_SWINGS_PER_SECOND, fastest, rate);
            f.Fail("speedMultiplier", buf);
        }
    }

    DesignReader c = r.Section("camera");
    d.camera.orthographicSize = c.Float("orthographicSize", 1, 1000);
    d.camera.minYoffset = c.Float("minYoffset", -1000, 1000);
    d.camera.maxYoffset = c.Float("maxYoffset", -1000, 1000);
    d.camera.scrollSpeed = c.Float("scrollSpeed", 0, 1000);
    d.camera.scrollSmoothTime = c.Float("scrollSmoothTime", 0, 100);
    d.camera.scrollTolerance = c.Float("scrollTolerance", 0, 1000);
    d.camera.velocitySmoothTime = c.Float("velocitySmoothTime", 0, 100);
    d.camera.startY = c.Float("startY", -10000, 10000);

    DesignReader h = r.Section("hud");
    d.hud.comboBuffer = h.Float("comboBuffer", 0, 100);
    d.hud.floatingTextLifetime = h.Float("floatingTextLifetime", 0, 5);
    d.hud.floatingTextSpeed = h.Float("floatingTextSpeed", 0, 1000);

    // Optional: design files written before the hints keep working.
    if (r.Has("hints")) d.hints.feverAfter = r.Section("hints").Float("feverAfter", 0, 86400);
    // The section may be left out, and then d.away keeps the values a fresh Design starts with.
    // Once present, its fields are read and the cap is checked against the minimum.
    if (r.Has("away")) {
        DesignReader a = r.Section("away");
        d.away.capSeconds = a.Number("capSeconds", 0, 31536000);
        d.away.rateFactor = a.Number("rateFactor", 0, 1000);
        d.away.minSeconds = a.Number("minSeconds", 0, 86400);
        d.away.stampInterval = a.Float("stampInterval", 0.1, 3600);
        // Equal values are allowed: a cap of 60 with a minimum of 60 passes, a cap of 30 does not.
        if (d.away.capSeconds < d.away.minSeconds) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "a number at least away.minSeconds (%g): a shorter cap pays for no absence",
                          d.away.minSeconds);
            a.Fail("capSeconds", text);
        }
    }
    if (r.Has("layout")) {
        // This l hides the loot section's reader inside the block, so the lines below read from
        // layout.
        DesignReader l = r.Section("layout");
        d.layout.maxAspect = l.Float("maxAspect", 0, 10);
        d.layout.safeFromAspect = l.Float("safeFromAspect", 0, 10);
        d.layout.safeTop = l.Float("safeTop", 0, 500);
        d.layout.safeBottom = l.Float("safeBottom", 0, 500);
        d.layout.safeSide = l.Float("safeSide", 0, 300);
        d.layout.viewHalfWidth = l.Float("viewHalfWidth", 0, 100);
    }

    DesignReader p = r.Section("palette");
    d.palette.sky = p.ColorValue("sky");
    d.palette.skyLow = p.ColorValue("skyLow");
    d.palette.grass = p.ColorValue("grass");
    d.palette.earth = p.ColorValue("earth");
    d.palette.earthDark = p.ColorValue("earthDark");
    d.palette.shaft = p.ColorValue("shaft");
    d.palette.panel = p.ColorValue("panel");
    d.palette.button = p.ColorValue("button");
    d.palette.buttonDisabled = p.ColorValue("buttonDisabled");
    d.palette.text = p.ColorValue("text");
    d.palette.accent = p.ColorValue("accent");
    d.palette.xpBar = p.ColorValue("xpBar");
    d.palette.fever = p.ColorValue("fever");
    return d;
}

Design Design::LoadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, without line-end conversion, so the size
    // limit applies to the file's real length.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DesignError("design data: cannot read " + path);
    // One byte past the limit is enough to refuse a larger file without reading all of it.
    std::string text(MAX_FILE_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case here.
    // Only bad() marks a real read error, so testing the stream itself would refuse ordinary
    // files.
    if (in.bad()) throw DesignError("design data: cannot read " + path);
    // Cuts the zero padding down to what was read. An oversized file keeps its one extra byte, and
    // that is what makes Parse refuse it.
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text, path);
}

// Parsed at the first call and shared afterwards; the language makes this initialisation safe
// across threads. If Parse throws, nothing is stored and the next call tries again.
const Design& Design::Defaults() {
    static const Design d = Parse(DefaultText(), "content/design.toml");
    return d;
}
