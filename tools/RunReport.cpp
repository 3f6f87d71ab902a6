// The run report: one JSON object read from the running scene's managers and its RunStats.
// Levels are 0-based, as saved (the HUD shows level + 1); shopkeeperLevels go by floor, ground
// floor first; balanceCoefficient and balanceMagnitude are the wallet's amount as it is held;
// times are seconds counted from the play scene's start, null for what has not happened.
// Values the scene cannot give (no play scene loaded) are written as null.
// Past the summary: "earned" (money by source: strikes, loot, shops, other, all), "waits" (every
// stretch of 30 s or more with nothing affordable), "sessions" (the stretches the game was open),
// "series" (a sample every 30 s: seconds, balanceLog10, the money earned so far by source,
// depth, floors and tables, as parallel arrays) and "bot" (its gestures).
#include "tools/RunReport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/customers/CustomerManager.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"
#include "game/world/DigManager.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceLayer.h"
#include "game/world/SurfaceManager.h"
#include "tools/AutoPlayer.h"
#include "tools/GameScenes.h"
#include "tools/RunStats.h"

namespace {
// JSON has no NaN or infinity: those are written as null. Seventeen digits read back as the same
// double; a locale with a decimal comma is undone.
std::string NumberText(double value) {
    if (!std::isfinite(value)) return "null";
    // The longest text this format gives, such as -1.2345678901234567e-308, has 24 characters, so
    // the buffer has room to spare.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    std::string s = buffer;
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// Makes a JSON string literal, quotes included. Quotes, backslashes and control characters may not
// stand bare inside one, so they are escaped.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative. Compared
        // as they are they would fall below 0x20 and be escaped one by one, which would break the
        // character.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(u));
                    out += buffer;
                } else {
                    out += c;  // UTF-8 passes through as it is
                }
        }
    }
    return out + "\"";
}

// -1 (null in the report) stands for "did not happen".
std::string Moment(double seconds) { return seconds < 0.0 ? "null" : NumberText(seconds); }

// [{"<key>": n, "seconds": t}, ...]
std::string TimeList(const std::vector<RunStats::LayerTime>& times, const char* key) {
    // The layer field is written under whatever key the caller names, since table openings are
    // kept in the same type with the table count in that field. No entries give an empty list,
    // which differs from the null written when there is nothing to count.
    std::string out = "[";
    for (size_t i = 0; i < times.size(); ++i) {
        if (i > 0) out += ", ";
        out += "{\"" + std::string(key) + "\": " + std::to_string(times[i].layer) +
               ", \"seconds\": " + NumberText(times[i].seconds) + "}";
    }
    return out + "]";
}

// Writes an amount as a plain number: coefficient 2.5 with magnitude 2 is 2.5 * 1000^2, or
// 2500000. From magnitude 103 on, the power passes a double's range and the result is written as
// null.
std::string Amount(BigAmount a) {
    return NumberText(a.Coefficient() * std::pow(1000.0, static_cast<double>(a.Magnitude())));
}

// Joins the items into a JSON array. What get returns goes in unchanged, so it must already be
// valid JSON text.
template <class T, class Get>
std::string Array(const std::vector<T>& items, Get get) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        out += get(items[i]);
    }
    return out + "]";
}

// Turns the list of samples into one array per field. Entry i of each array belongs to sample i,
// so no value may be skipped: a balance of zero has no logarithm, is held as NaN, and becomes a
// null that keeps its place.
std::string Series(const std::vector<RunRecord::Sample>& samples) {
    using S = RunRecord::Sample;
    // Takes a pointer to a member, so that one lambda serves all the double fields; whole does the
    // same for the integers, which are written without a decimal point or exponent.
    auto number = [&](double S::*field) {
        return Array(samples, [&](const S& s) { return NumberText(s.*field); });
    };
    auto whole = [&](int S::*field) {
        return Array(samples, [&](const S& s) { return std::to_string(s.*field); });
    };
    return "{\"seconds\": " + number(&S::seconds) + ", \"balanceLog10\": " + number(&S::balanceLog10) +
           ", \"strikes\": " + number(&S::strikes) + ", \"loot\": " + number(&S::loot) +
           ", \"shops\": " + number(&S::shops) + ", \"other\": " + number(&S::other) +
           ", \"depth\": " + whole(&S::depth) + ", \"floors\": " + whole(&S::floors) +
           ", \"tables\": " + whole(&S::tables) + "}";
}

// One "key": value line of the object being written.
void Field(std::string& text, const char* key, const std::string& value) {
    // The object starts as a lone opening brace, so a length of 1 means that no field has been
    // written yet and no comma is due. The value must be finished JSON text, and neither it nor
    // the key is escaped here.
    text += text.size() > 1 ? ",\n  \"" : "\n  \"";
    text += key;
    text += "\": ";
    text += value;
}
}  // namespace

// Builds the object from top to bottom, a group of fields for each source. A source that is not
// found has its keys written as null instead of left out, so readers meet the same set of keys in
// any report. A key added to one branch therefore has to be added to its counterpart too.
std::string RunReport::Json(double wallSeconds, long long frames, const Run& run) {
    std::string json = "{";
    Field(json, "frames", std::to_string(frames));
    Field(json, "simSeconds", NumberText(Time::TimeSinceStart()));
    Field(json, "wallSeconds", NumberText(wallSeconds));
    Field(json, "profile", run.profile.empty() ? "null" : Quoted(run.profile));
    Field(json, "seed", std::to_string(run.seed));
    Field(json, "dt", NumberText(run.dt));
    // Without a known calendar length the app's own clock stands in, which makes runSeconds equal
    // to simSeconds.
    Field(json, "runSeconds",
          run.runSeconds < 0.0 ? NumberText(Time::TimeSinceStart()) : NumberText(run.runSeconds));
    Field(json, "closedSeconds", NumberText(run.closedSeconds));

    // With no current scene the lookups below are skipped, and the groups that depend on them are
    // written as null.
    const Scene* scene = Scene::Current();
    const Player* player = scene ? SceneInstance<Player>::Find() : nullptr;
    if (player) {
        const BigAmount balance = player->Money().Balance();
        // The formatted text is for reading. Coefficient and magnitude go out separately beside
        // it, so the amount survives even where their product would not fit a double.
        Field(json, "balance", Quoted(balance.ToString("F2")));
        Field(json, "balanceMagnitude", std::to_string(balance.Magnitude()));
        Field(json, "balanceCoefficient", NumberText(balance.Coefficient()));
        Field(json, "playerLevel", std::to_string(player->XP().Level()));
        Field(json, "playerXP", std::to_string(player->XP().CurrentXP()));
    } else {
        for (const char* key :
             {"balance", "balanceMagnitude", "balanceCoefficient", "playerLevel", "playerXP"})
            Field(json, key, "null");
    }

    const DigManager* dig = scene ? SceneInstance<DigManager>::Find() : nullptr;
    if (dig) {
        Field(json, "lastDugLayer", std::to_string(dig->LastDugLayer()));
    } else {
        Field(json, "lastDugLayer", "null");
    }

    const SurfaceManager* surface = scene ? SceneInstance<SurfaceManager>::Find() : nullptr;
    if (surface) {
        Field(json, "lastSurfaceLayer", std::to_string(surface->lastSurfaceLayer()));
        std::string levels = "[";
        for (const Ref<SurfaceLayer>& ref : surface->SortedLayers()) {
            const SurfaceLayer* floor = ref.Get();
            // A floor that is gone or has no shopkeeper still gets an entry, as null. Leaving it
            // out would shift the floors after it to the wrong index.
            const Shopkeeper* keeper = floor ? floor->GetShopkeeper() : nullptr;
            // The opening bracket is one character, so anything longer means an entry is already
            // there.
            if (levels.size() > 1) levels += ", ";
            levels += keeper ? std::to_string(keeper->CurrentLevel()) : "null";
        }
        Field(json, "shopkeeperLevels", levels + "]");
    } else {
        Field(json, "lastSurfaceLayer", "null");
        Field(json, "shopkeeperLevels", "null");
    }

    const FarmManager* roster = scene ? SceneInstance<FarmManager>::Find() : nullptr;
    if (roster) {
        // Locked miners are listed in minerLevels as well, so the length of that list is the size
        // of the roster; this count tells how many of them are unlocked.
        int unlocked = 0;
        std::string levels = "[";
        bool firstLevel = true;
        for (const Ref<Farmer>& ref : roster->Farmers()) {
            const Farmer* farmer = ref.Get();
            if (!firstLevel) levels += ", ";
            firstLevel = false;
            // A miner that no longer exists keeps its position as null and does not count as
            // unlocked.
            if (!farmer) {
                levels += "null";
                continue;
            }
            if (farmer->IsUnlocked()) ++unlocked;
            levels += std::to_string(farmer->CurrentLevel());
        }
        levels += "]";
        Field(json, "minersUnlocked", std::to_string(unlocked));
        Field(json, "minerLevels", levels);
    } else {
        Field(json, "minersUnlocked", "null");
        Field(json, "minerLevels", "null");
    }

    // The counter is a component that has to be attached to the scene, so a scene can be running
    // without one. The fields of this group are then null, while those above still have their
    // values.
    const RunStats* stats = scene ? RunStats::Find(*scene) : nullptr;
    if (stats) {
        Field(json, "lootSpawned", std::to_string(stats->LootSpawned()));
        Field(json, "lootCollected", std::to_string(stats->LootCollected()));
        // Worked out and not counted: spawned minus collected minus the unswept pieces still in
        // play, and at least 0. With 10 spawned, 6 collected and 1 in play, 3 are reported.
        Field(json, "lootDespawned", std::to_string(stats->LootDespawned()));
        Field(json, "strikes", std::to_string(stats->Strikes()));
        Field(json, "feverStarts", std::to_string(stats->FeverStarts()));
        Field(json, "minersBought", std::to_string(stats->MinersBought()));
        // Times that may not have happened go through Moment. NumberText would write their -1 as
        // if it were a real time.
        Field(json, "firstBuySeconds", Moment(stats->FirstBuySeconds()));
        Field(json, "firstDigSeconds", Moment(stats->FirstDigSeconds()));
        Field(json, "shopPayouts", std::to_string(stats->ShopPayouts()));
        Field(json, "crowdPurchases", std::to_string(stats->CrowdPurchases()));
        // The diner form only; null in the street form.
        const CustomerManager* diner = stats->Diner();
        Field(json, "tablesOpen", diner ? std::to_string(diner->CurrentUpgradeIndex()) : "null");
        // The null matters for the counts: a diner that has served nobody yet reports 0, which is
        // not the same as having no diner.
        Field(json, "customersServed", diner ? std::to_string(stats->CustomersServed()) : "null");
        Field(json, "customersActive", diner ? std::to_string(diner->CurrentActiveCustomers()) : "null");
        Field(json, "longestLine", diner ? std::to_string(stats->LongestLine()) : "null");
        Field(json, "firstServedSeconds", diner ? Moment(stats->FirstServedSeconds()) : "null");
        Field(json, "tableSeconds", diner ? TimeList(stats->TableTimes(), "tables") : "null");
        Field(json, "firstShopUpgradeSeconds", Moment(stats->FirstShopUpgradeSeconds()));
        Field(json, "floor1Seconds", Moment(stats->FloorBuiltSeconds(1)));
        Field(json, "floor2Seconds", Moment(stats->FloorBuiltSeconds(2)));
        Field(json, "buildingCompleteSeconds", Moment(stats->BuildingCompleteSeconds()));
        // Starts at 0, not -1, so a run without any wait reports 0 here and null for where the
        // wait began. A wait still going on is included, as the counter raises the figure while it
        // lasts. The pacing goals read this key by name.
        Field(json, "longestWaitSeconds", NumberText(stats->LongestWaitSeconds()));
        Field(json, "longestWaitFromSeconds", Moment(stats->LongestWaitFromSeconds()));
        Field(json, "layerSeconds", TimeList(stats->LayerTimes(), "layer"));
        Field(json, "firstPurchaseSeconds", Moment(stats->FirstPurchaseSeconds()));
        Field(json, "everythingMaxedSeconds", Moment(stats->EverythingMaxedSeconds()));
        // Loot includes the swept pieces whose flight has ended but which the counter has not yet
        // booked. Other is what remains of the total: with 1000 in all, 600 from strikes, 250 from
        // loot and 100 from shops, it is 50. A remainder of at most a billionth of the total
        // counts as rounding and becomes 0.
        Field(json, "earned",
              "{\"strikes\": " + Amount(stats->EarnedByStrikes()) + ", \"loot\": " +
                  Amount(stats->EarnedByLoot()) + ", \"shops\": " + Amount(stats->EarnedByShops()) +
                  ", \"other\": " + Amount(stats->EarnedOther()) +
                  ", \"all\": " + Amount(stats->Record().earnedInAll) + "}");
        // A wait that is still running is listed too once it is long enough, with its length up to
        // now.
        Field(json, "waits", Array(stats->Waits(), [](const RunRecord::Wait& w) {
                  return "{\"from\": " + NumberText(w.fromSeconds) +
                         ", \"seconds\": " + NumberText(w.seconds) + "}";
              }));
        // The session still open is the last entry, and its end is the moment of this call.
        Field(json, "sessions", Array(stats->Sessions(), [](const RunRecord::Session& w) {
                  return "{\"from\": " + NumberText(w.fromSeconds) + ", \"to\": " + NumberText(w.toSeconds) +
                         ", \"frames\": " + std::to_string(w.frames) + "}";
              }));
        // No sample is taken here, so the last one can be older than the totals above.
        Field(json, "series", Series(stats->Samples()));
    } else {
        // Has to name the same keys as the branch above, since one forgotten here would be absent
        // from the report instead of null.
        for (const char* key : {"lootSpawned",
                                "lootCollected",
                                "lootDespawned",
                                "strikes",
                                "feverStarts",
                                "minersBought",
                                "firstBuySeconds",
                                "firstDigSeconds",
                                "shopPayouts",
                                "crowdPurchases",
                                "tablesOpen",
                                "customersServed",
                                "customersActive",
                                "longestLine",
                                "firstServedSeconds",
                                "tableSeconds",
                                "firstShopUpgradeSeconds",
                                "floor1Seconds",
                                "floor2Seconds",
                                "buildingCompleteSeconds",
                                "longestWaitSeconds",
                                "longestWaitFromSeconds",
                                "layerSeconds",
                                "firstPurchaseSeconds",
                                "everythingMaxedSeconds",
                                "earned",
                                "waits",
                                "sessions",
                                "series"})
            Field(json, key, "null");
    }
    // The bot is reached without going through the scene, so its counts are written even when the
    // other groups are null.
    const AutoPlayer::Counts& bot = GameScenes::Bot().GestureCounts();
    Field(json, "bot",
          "{\"taps\": " + std::to_string(bot.taps) + ", \"holds\": " + std::to_string(bot.holds) +
              ", \"doubleTaps\": " + std::to_string(bot.doubleTaps) + ", \"sweeps\": " +
              std::to_string(bot.sweeps) + ", \"scrolls\": " + std::to_string(bot.scrolls) + "}");
    return json + "\n}\n";
}

// The default Run gives a null profile, seed 0, dt 0 and no closed time, and runSeconds falls back
// to the app's clock.
std::string RunReport::Json(double wallSeconds, long long frames) { return Json(wallSeconds, frames, Run{}); }

void RunReport::Write(const std::string& path, double wallSeconds, long long frames) {
    Write(path, wallSeconds, frames, Run{});
}

void RunReport::Write(const std::string& path, double wallSeconds, long long frames, const Run& run) {
    // The text is complete before the file is opened. Opening empties an existing report, so a
    // failure while building the text leaves the old one as it was.
    const std::string text = Json(wallSeconds, frames, run);
    // Binary mode keeps the line ends as written on platforms that would otherwise translate them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the run report to " + path);
    out << text;
    // Closing writes out what is still buffered and marks the stream if that fails, for instance
    // on a full disk. The check after it can then throw; left to the destructor, the error would
    // go unnoticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write the run report to " + path);
}
