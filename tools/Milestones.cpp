/*
 * Turns a run report into named moments in seconds, with -1 for those not reached. Names and Of
 * each spell out the same sequence, so a milestone added or renamed in one must be changed at the
 * same place in the other. Find searches the result of Of by exact name.
 */
#include "tools/Milestones.h"

#include "tools/JsonValue.h"

namespace {
constexpr int FIRST_LAYER_DUG = 2;
constexpr int LAST_LAYER = 9;
constexpr int TABLES = 10;

// A missing or null time becomes -1, because 0 already means reached at the start.
double Seconds(const JsonValue& v) { return v.IsNumber() ? v.Number() : -1.0; }

// The first entry of a [{key: n, "seconds": t}] list that reached n >= at least.
double Reached(const JsonValue& list, const char* key, int atLeast) {
    // Takes the first match in list order, so the entries must ascend. If they go from 2 to 4,
    // asking for 3 gives the time of 4. An entry without the key counts as -1 and is passed over.
    for (const JsonValue& e : list.Items())
        if (e[key].Number(-1.0) >= atLeast) return Seconds(e["seconds"]);
    return -1.0;
}
}  // namespace

std::vector<std::string> Milestones::Names(bool diner) {
    std::vector<std::string> out = {"First purchase"};
    if (diner) out.emplace_back("First customer served");
    out.emplace_back("First shop upgrade");
    for (int layer = FIRST_LAYER_DUG; layer <= LAST_LAYER; ++layer)
        out.push_back("Layer " + std::to_string(layer));
    out.emplace_back("Floor 1");
    out.emplace_back("Floor 2");
    if (diner)
        for (int table = 1; table <= TABLES; ++table) out.push_back("Table " + std::to_string(table));
    out.emplace_back("Building complete");
    out.emplace_back("Everything maxed");
    return out;
}

std::vector<Milestones::Moment> Milestones::Of(const JsonValue& r, bool diner) {
    std::vector<Moment> out;
    out.push_back({"First purchase", Seconds(r["firstPurchaseSeconds"])});
    if (diner) out.push_back({"First customer served", Seconds(r["firstServedSeconds"])});
    out.push_back({"First shop upgrade", Seconds(r["firstShopUpgradeSeconds"])});
    // The layers open at the start (a continued save) count as reached at once.
    const JsonValue& depth = r["series"]["depth"];
    // The first sample of the series is the starting depth, 1 without samples. Starting at 3,
    // layers 2 and 3 get 0 and layer 4 is looked up.
    const double startDepth = depth.Items().empty() ? 1.0 : depth.Items().front().Number(1.0);
    for (int layer = FIRST_LAYER_DUG; layer <= LAST_LAYER; ++layer)
        out.push_back({"Layer " + std::to_string(layer),
                       layer <= startDepth ? 0.0 : Reached(r["layerSeconds"], "layer", layer)});
    out.push_back({"Floor 1", Seconds(r["floor1Seconds"])});
    out.push_back({"Floor 2", Seconds(r["floor2Seconds"])});
    if (diner) {
        const JsonValue& tables = r["series"]["tables"];
        // Without samples no table counts as present, so even table 1 is looked up.
        const double startTables = tables.Items().empty() ? 0.0 : tables.Items().front().Number(0.0);
        for (int table = 1; table <= TABLES; ++table)
            out.push_back({"Table " + std::to_string(table),
                           table <= startTables ? 0.0 : Reached(r["tableSeconds"], "tables", table)});
    }
    out.push_back({"Building complete", Seconds(r["buildingCompleteSeconds"])});
    out.push_back({"Everything maxed", Seconds(r["everythingMaxedSeconds"])});
    return out;
}

double Milestones::Find(const JsonValue& report, bool diner, const std::string& name) {
    for (const Moment& m : Of(report, diner))
        if (m.name == name) return m.seconds;
    // An unknown name gives the same -1 as a milestone not reached, as does a table when diner is
    // false.
    return -1.0;
}
