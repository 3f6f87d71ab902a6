// Building the report's sections from the runs' reports.
#include "tools/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "tools/Milestones.h"
#include "tools/PacingGoals.h"
#include "tools/PlayerProfile.h"
#include "tools/SvgChart.h"

namespace {
using Result = Simulator::Result;
using Points = std::vector<std::pair<double, double>>;

// Serves two purposes in RateOf: the least length of a stretch whose earnings are averaged, and
// the gap between samples above which the game counts as closed in between.
constexpr double RATE_WINDOW_SECONDS = 300.0;
// The cap holds per profile, over the pooled waits of the seeds and designs, not per design.
constexpr size_t WAITS_SHOWN = 12;

// Any profile other than "active" and "casual" gets the last colour, so two further profiles would
// look alike on the balance chart.
const char* ProfileColor(const std::string& profile) {
    if (profile == "active") return "#1f6fb4";
    if (profile == "casual") return "#e07b00";
    return "#2a9d3a";
}

// The key is looked up in two places of a run's report: under "series" for the curve and under
// "earned" for the total. The colour belongs to the source, so with two designs the same source
// keeps its colour and only the dashing differs.
struct Source {
    const char* key;
    const char* label;
    const char* color;
};
// The share table in Html walks these entries by index with a fixed array of four sums, so the
// number of entries and that array must change together. The "other" key is also compared by name
// there.
constexpr Source SOURCES[] = {{"strikes", "strikes", "#7a4a2a"},
                              {"loot", "loot", "#8e44ad"},
                              {"shops", "shops", "#d0312d"},
                              {"other", "other (time away)", "#777777"}};

std::string Esc(const std::string& s) { return SvgChart::Escape(s); }

// Text that doesn't fit the 48 bytes is cut by snprintf rather than written past the buffer.
std::string Fixed(double v, int decimals) {
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

// Takes a copy because it has to sort. An even count averages the two middle values: {1, 2, 4, 10}
// gives (2 + 4) / 2 = 3. Nothing to count gives NaN, which Duration prints as a dash. Infinity may
// be passed in and sorts last, which Spread relies on; NaN must not be, since it breaks the
// ordering std::sort needs, so MedianOf drops it beforehand.
double Median(std::vector<double> v) {
    if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The runs of one design and profile at the main frame time.
std::vector<const Result*> RunsOf(const std::vector<Result>& results, size_t design,
                                  const std::string& profile, double dt) {
    // The pointers refer to elements of the caller's vector, so they hold only while that vector
    // lives and isn't resized.
    std::vector<const Result*> out;
    // Failed runs are left out here, so the sections built on this function needn't check ok
    // before reading a report. The frame time is compared exactly, which works as long as a job
    // carries the very double the caller passes in; the frame step table also calls this with the
    // compared frame time.
    for (const Result& r : results)
        if (r.ok && r.job.design == design && r.job.profile == profile && r.job.dt == dt) out.push_back(&r);
    return out;
}

// A series of one run: (seconds, value) from the report's parallel arrays.
Points SeriesOf(const Result& r, const char* key) {
    Points out;
    const JsonValue& series = r.report["series"];
    const auto& t = series["seconds"].Items();
    const auto& v = series[key].Items();
    // Stops at the end of the shorter array. An entry of the value array that isn't a number turns
    // into NaN, which keeps its moment in the series but is later skipped by MedianOf.
    for (size_t i = 0; i < t.size() && i < v.size(); ++i)
        out.emplace_back(t[i].Number(0.0), v[i].Number(std::numeric_limits<double>::quiet_NaN()));
    return out;
}

// Money per second of one source, over stretches of at least RATE_WINDOW_SECONDS, and over
// what there is of a stretch the game was open when it closes after less; as log10 (NaN for
// nothing earned).
Points RateOf(const Result& r, const char* key) {
    const Points total = SeriesOf(r, key);
    Points out;
    if (total.empty()) return out;
    // The series is a running total, so a rate is the difference from the anchor, the sample where
    // the previous stretch ended.
    auto anchor = total.front();
    for (size_t i = 1; i < total.size(); ++i) {
        const auto& p = total[i];
        const double span = p.first - anchor.first;
        // A sample is the last one before a closing when the series ends there or the next sample
        // lies more than the window away.
        const bool closesAfter = i + 1 == total.size() || total[i + 1].first - p.first > RATE_WINDOW_SECONDS;
        // Short stretches go on growing unless the game closes. With samples at 0, 60, 120, 180
        // and then 7200 s, the one at 180 closes a stretch of 180 s, and the one at 7200 makes its
        // own point over the 7020 s away. The 1e-6 forgives rounding in the sample times, and the
        // 1.0 keeps a tiny span from being divided by.
        if (span < RATE_WINDOW_SECONDS - 1e-6 && !(closesAfter && span > 1.0)) continue;
        const double rate = (p.second - anchor.second) / span;
        // 3000 earned over 300 s is 10 per second, stored as 1.0. A stretch without earnings has
        // no logarithm, so its NaN drops that run from the median at this moment instead of
        // counting as zero.
        out.emplace_back(p.first, rate > 0.0 ? std::log10(rate) : std::numeric_limits<double>::quiet_NaN());
        anchor = p;
    }
    return out;
}

// The median over runs at each moment they share (to the second).
Points MedianOf(const std::vector<Points>& runs) {
    // Rounding to whole seconds lets samples at 299.9999 and 300.0 of different runs meet under
    // one key, and the ordered map hands the points out in time order.
    std::map<long long, std::vector<double>> at;
    for (const Points& run : runs)
        for (const auto& [s, v] : run)
            if (std::isfinite(v)) at[std::llround(s)].push_back(v);
    Points out;
    // A moment needs values from at least half of the runs, rounded down, and never fewer than
    // one: of 5 runs 2 must have a value, of a single run 1. Without this, a moment reached by one
    // odd run would pass as the median.
    const size_t needed = std::max<size_t>(1, runs.size() / 2);
    for (const auto& [s, values] : at)
        if (values.size() >= needed) out.emplace_back(static_cast<double>(s), Median(values));
    return out;
}

// Names the design only when there is more than one to tell apart. The result is plain text, not
// yet escaped, so the table cells wrap it in Esc, and WaitBars escapes its labels itself.
std::string Label(const std::vector<Simulator::Design>& designs, size_t design, const std::string& what) {
    return designs.size() > 1 ? designs[design].label + " · " + what : what;
}

// The class names here must match those written by Html (name, pass, fail, note) and by WaitBars
// (chart, title, tick, mark).
std::string Style() {
    return "<style>\n"
           "body{font-family:-apple-system,'Segoe "
           "UI',Roboto,Helvetica,Arial,sans-serif;margin:24px;color:#222;"
           "max-width:1100px}\n"
           "h1{font-size:24px}h2{font-size:19px;margin-top:32px;border-bottom:1px solid "
           "#ccc}h3{font-size:15px}\n"
           "table{border-collapse:collapse;font-size:13px;margin:8px 0}\n"
           "th,td{border:1px solid #ccc;padding:3px 8px;text-align:right;white-space:nowrap}\n"
           "th{background:#f2f2f2}td.name,th.name{text-align:left}\n"
           ".pass{background:#dff3df}.fail{background:#f8d7d7}.note{color:#666;font-size:13px}\n"
           "svg.chart{display:block;margin:6px 0 18px 0;max-width:100%;height:auto}\n"
           "svg .title{font-size:15px;font-weight:bold}svg .tick{font-size:11px;fill:#555}\n"
           "svg .legend{font-size:12px}svg .plot{fill:#fbfbfb;stroke:#bbb}svg .grid{stroke:#e4e4e4}\n"
           "svg .mark{stroke:#c00;stroke-dasharray:2 3}\n"
           "</style>\n";
}

// Horizontal bars of the longest waits, longest first; a dotted line at the goal.
std::string WaitBars(const std::string& title, const std::vector<std::pair<std::string, double>>& bars,
                     const std::vector<std::string>& colors) {
    // The left margin holds the bar labels and the right one the duration printed after a bar, so
    // the longest bar still has room for its text.
    const double width = 960.0, left = 230.0, right = 60.0, top = 34.0, row = 20.0;
    // An empty list still gets one row, for its message: 34 + 20 + 30 = 84 high, against 34 + 240
    // + 30 = 304 for twelve bars.
    const double height = top + row * static_cast<double>(std::max<size_t>(1, bars.size())) + 30.0;
    // Starting from the goal keeps the goal line inside the plot even when the bars are all
    // shorter, and gives the scale something to divide by when there are no bars.
    double longest = PacingGoals::WAIT_GOAL_SECONDS;
    for (const auto& b : bars) longest = std::max(longest, b.second);
    const double plot = width - left - right;
    // Maps seconds to a horizontal position: 0 lands at 230 and the longest at 230 + 670 = 900.
    // With a longest wait of 600 s, one of 300 s ends at 565.
    auto x = [&](double s) { return left + plot * s / longest; };
    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + Fixed(width, 0) + " " + Fixed(height, 0) +
                      "\" width=\"" + Fixed(width, 0) + "\" height=\"" + Fixed(height, 0) +
                      "\" role=\"img\">\n";
    svg += "<title>" + Esc(title) + "</title><text x=\"" + Fixed(left, 0) + "\" y=\"20\" class=\"title\">" +
           Esc(title) + "</text>\n";
    if (bars.empty())
        svg += "<text x=\"" + Fixed(left, 0) + "\" y=\"" + Fixed(top + 14, 0) +
               "\" class=\"tick\">no wait of 30 s or more</text>\n";
    for (size_t i = 0; i < bars.size(); ++i) {
        const double y = top + row * static_cast<double>(i);
        svg += "<text x=\"" + Fixed(left - 6, 0) + "\" y=\"" + Fixed(y + 14, 0) +
               "\" class=\"tick\" text-anchor=\"end\">" + Esc(bars[i].first) + "</text>\n";
        // A bar is at least one unit wide so that a very short wait stays visible. The colours are
        // read by the same index as the bars, so the caller must pass at least as many.
        svg += "<rect x=\"" + Fixed(left, 0) + "\" y=\"" + Fixed(y + 3, 0) + "\" width=\"" +
               Fixed(std::max(1.0, x(bars[i].second) - left), 1) + "\" height=\"" + Fixed(row - 6, 0) +
               "\" fill=\"" + colors[i] + "\" data-series=\"" + Esc(bars[i].first) + "\"/>\n";
        svg += "<text x=\"" + Fixed(x(bars[i].second) + 4, 1) + "\" y=\"" + Fixed(y + 14, 0) +
               "\" class=\"tick\">" + SimReport::Duration(bars[i].second) + "</text>\n";
    }
    const double gx = x(PacingGoals::WAIT_GOAL_SECONDS);
    svg += "<line x1=\"" + Fixed(gx, 1) + "\" y1=\"" + Fixed(top, 0) + "\" x2=\"" + Fixed(gx, 1) +
           "\" y2=\"" + Fixed(height - 24, 0) + "\" class=\"mark\"/><text x=\"" + Fixed(gx + 4, 1) +
           "\" y=\"" + Fixed(height - 10, 0) + "\" class=\"tick\">goal: 3:00</text>\n";
    return svg + "</svg>\n";
}
}  // namespace

std::string SimReport::Duration(double s) {
    // Negative is the mark for "not reached" in the times handled here, and the finite test
    // catches the NaN of an empty median as well as the infinity used in Spread.
    if (s < 0.0 || !std::isfinite(s)) return "—";
    // Rounding comes before the split into units, so 59.6 s becomes 1:00 and not 0:60, and 3599.7
    // s already takes the form with hours, 1:00:00.
    const long long t = std::llround(s);
    char b[32];
    if (t >= 3600)
        std::snprintf(b, sizeof b, "%lld:%02lld:%02lld", t / 3600, (t / 60) % 60, t % 60);
    else
        std::snprintf(b, sizeof b, "%lld:%02lld", t / 60, t % 60);
    return b;
}

// For {60, 120, -1} two of three runs got there; the list for the median is {60, 120, infinity},
// so the result is "1:00 · 2:00 · — (2/3)". The minimum comes from the reached times alone, and
// the maximum is shown only if no run is missing.
std::string SimReport::Spread(const std::vector<double>& seconds) {
    std::vector<double> reached;
    for (const double s : seconds)
        if (s >= 0.0) reached.push_back(s);
    if (reached.empty()) return "—";
    std::sort(reached.begin(), reached.end());
    // Not reached counts as later than everything.
    std::vector<double> all = reached;
    while (all.size() < seconds.size()) all.push_back(std::numeric_limits<double>::infinity());
    // With an even count, one infinite middle value makes the average infinite: {60, -1} has no
    // median to show, and a dash is printed.
    const double median = Median(all);
    std::string out = Duration(reached.front()) + " · " + (std::isfinite(median) ? Duration(median) : "—") +
                      " · " + (reached.size() == seconds.size() ? Duration(reached.back()) : "—");
    if (reached.size() < seconds.size())
        out += " (" + std::to_string(reached.size()) + "/" + std::to_string(seconds.size()) + ")";
    return out;
}

// Builds the page as one string, appending the sections in the order they are read, and returns it
// without writing to disk. Most sections loop over designs and profiles, pick the matching runs
// with RunsOf, pull a number or series from the reports and reduce it over the seeds with Spread,
// Median or MedianOf. Failed runs show up only in the count near the top and in the last table. A
// job's design is an index into designs and must be within it.
std::string SimReport::Html(const SimulateOptions& options, const std::vector<Simulator::Design>& designs,
                            const std::vector<Result>& results, double wallSeconds) {
    const bool diner = options.scene == "diner";
    const double seconds = options.hours * 3600.0;
    // The milestone table and the frame step table both take their rows from this list, so they
    // show the same names in the same order.
    const std::vector<std::string> names = Milestones::Names(diner);
    std::string h =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Deepdig balance simulation</title>\n" +
        Style() + "</head>\n<body>\n";
    h += "<h1>Deepdig balance simulation</h1>\n<p>" + Fixed(options.hours, 2) + " h of play, seeds 1–" +
         std::to_string(options.seeds) + ", the " + (diner ? "diner" : "street") + " form, frame time " +
         Fixed(options.dt, 4) + " s; " + std::to_string(results.size()) + " runs in " +
         Fixed(wallSeconds, 1) + " s.</p>\n<ul>\n";
    // The note about dashes goes by the label "B", while the charts dash by position, any design
    // after the first.
    for (const auto& d : designs)
        h += "<li>Design " + Esc(d.label) + ": " +
             (d.path.empty() ? "the built-in content/design.toml" : Esc(d.path)) +
             (designs.size() > 1 && d.label == "B" ? " (dashed on the charts)" : "") + "</li>\n";
    h += "</ul>\n<p class=\"note\">Profiles: <b>active</b> sweeps at once, taps for fevers and buys the "
         "cheapest "
         "affordable thing; <b>casual</b> opens the game for 3 minutes every 2 hours and leaves it closed "
         "between; "
         "<b>idle</b> never sweeps and never fevers, it only buys.</p>\n";
    int failed = 0;
    for (const Result& r : results) failed += r.ok ? 0 : 1;
    if (failed > 0)
        h += "<p class=\"fail\">" + std::to_string(failed) + " runs failed; see the runs below.</p>\n";

    // ---- pacing goals (active profile) ----
    h += "<h2>Pacing goals (active profile)</h2>\n<table><tr><th class=\"name\">goal</th>";
    // The index is the distance of the element from the start of the vector, which only works
    // because d is a reference into it; a copy would give a meaningless number.
    for (const auto& d : designs)
        h += "<th>" + Esc(Label(designs, &d - designs.data(), "worst seed")) + "</th><th>met</th>";
    h += "</tr>\n";
    for (const PacingGoals::Goal& g : PacingGoals::For(diner)) {
        h += "<tr><td class=\"name\">" + Esc(g.text) + "</td>";
        for (size_t d = 0; d < designs.size(); ++d) {
            // Goals are judged on the active profile alone, whichever profiles the options list,
            // and at the main frame time.
            const auto runs = RunsOf(results, d, "active", options.dt);
            int met = 0;
            double worst = -1.0;
            bool missing = false;
            for (const Result* r : runs) {
                const double v = PacingGoals::Measure(g, r->report, diner);
                met += PacingGoals::Met(g, v) ? 1 : 0;
                // The worst seed is the one with the largest time, but a run that never got there
                // measures below zero and would vanish in the maximum. The flag keeps it: values
                // of 300, -1 and 420 give a worst of 420, yet the cell says "not reached".
                if (v < 0.0) missing = true;
                worst = std::max(worst, v);
            }
            // Without runs the cell reads 0/0 and fails, rather than passing because nothing
            // missed the goal.
            const bool all = !runs.empty() && met == static_cast<int>(runs.size());
            h += "<td>" + (missing ? std::string("not reached") : Duration(worst)) + "</td><td class=\"" +
                 (all ? "pass" : "fail") + "\">" + std::to_string(met) + "/" + std::to_string(runs.size()) +
                 "</td>";
        }
        h += "</tr>\n";
    }
    h += "</table>\n";

    // ---- milestones ----
    h += "<h2>Milestones</h2>\n<p class=\"note\">Time of play when each was reached: min · median · max over "
         "the "
         "seeds; (n/N) when only n of N runs got there.</p>\n<table><tr><th class=\"name\">milestone</th>";
    for (size_t d = 0; d < designs.size(); ++d)
        for (const std::string& p : options.profiles) h += "<th>" + Esc(Label(designs, d, p)) + "</th>";
    h += "</tr>\n";
    for (const std::string& name : names) {
        h += "<tr><td class=\"name\">" + Esc(name) + "</td>";
        for (size_t d = 0; d < designs.size(); ++d)
            for (const std::string& p : options.profiles) {
                // The times go to Spread unfiltered, since it needs the negative ones to count the
                // runs that fell short.
                std::vector<double> at;
                for (const Result* r : RunsOf(results, d, p, options.dt))
                    at.push_back(Milestones::Find(r->report, diner, name));
                h += "<td>" + Spread(at) + "</td>";
            }
        h += "</tr>\n";
    }
    h += "<tr><td class=\"name\">Longest wait with nothing affordable</td>";
    for (size_t d = 0; d < designs.size(); ++d)
        for (const std::string& p : options.profiles) {
            // Spread isn't used for this row: a run has a longest wait even if it is zero, so
            // there is no "not reached" to handle.
            std::vector<double> waits;
            for (const Result* r : RunsOf(results, d, p, options.dt))
                waits.push_back(r->report["longestWaitSeconds"].Number(0.0));
            // Sorting makes the first and last entries the minimum and maximum; Median sorts its
            // own copy again.
            std::sort(waits.begin(), waits.end());
            h += "<td>" +
                 (waits.empty() ? std::string("—")
                                : Duration(waits.front()) + " · " + Duration(Median(waits)) + " · " +
                                      Duration(waits.back())) +
                 "</td>";
        }
    h += "</tr>\n</table>\n";

    // ---- balance ----
    h += "<h2>Balance</h2>\n";
    {
        SvgChart chart("Balance (median over seeds, log scale)", seconds, true);
        for (size_t d = 0; d < designs.size(); ++d)
            for (const std::string& p : options.profiles) {
                std::vector<Points> runs;
                for (const Result* r : RunsOf(results, d, p, options.dt))
                    runs.push_back(SeriesOf(*r, "balanceLog10"));
                // The colour tells the profile and the dashing tells the design, so the curves of
                // both designs can share one chart.
                chart.Add({Label(designs, d, p), ProfileColor(p), d > 0, false, MedianOf(runs)});
            }
        h += chart.Svg();
    }

    // ---- income ----
    h += "<h2>Income per second by source</h2>\n<p class=\"note\">Money earned per second over 5-minute "
         "stretches "
         "(for the casual player, over the time since its last visit), median over seeds, log scale.</p>\n";
    for (const std::string& p : options.profiles) {
        SvgChart chart("Income per second: " + p, seconds, true);
        for (size_t d = 0; d < designs.size(); ++d)
            for (const Source& s : SOURCES) {
                std::vector<Points> runs;
                bool any = false;
                for (const Result* r : RunsOf(results, d, p, options.dt)) {
                    // RateOf returns logarithms, so with an even number of runs the median
                    // averages those: rates of 1 and 100 per second are 0 and 2, whose middle 1
                    // stands for 10 per second, not 50.5.
                    runs.push_back(RateOf(*r, s.key));
                    any = any || r->report["earned"][s.key].Number(0.0) > 0.0;
                }
                // Only "other" is left out when no run earned from it; the remaining sources are
                // added even without earnings, which keeps the charts of the profiles comparable.
                if (!any && std::string(s.key) == "other") continue;
                chart.Add({Label(designs, d, s.label), s.color, d > 0, false, MedianOf(runs)});
            }
        h += chart.Svg();
    }
    // The shares of the money earned.
    h += "<table><tr><th class=\"name\">share of the money earned</th>";
    for (const Source& s : SOURCES) h += "<th>" + std::string(s.label) + "</th>";
    h += "</tr>\n";
    for (size_t d = 0; d < designs.size(); ++d)
        for (const std::string& p : options.profiles) {
            // The sums follow the order of SOURCES, which is also the order of the header cells
            // above. Money is added up over the seeds before dividing, so a run that earned more
            // weighs more in the shares.
            double sums[4] = {0, 0, 0, 0};
            for (const Result* r : RunsOf(results, d, p, options.dt))
                for (int i = 0; i < 4; ++i) sums[i] += r->report["earned"][SOURCES[i].key].Number(0.0);
            // The whole is the sum of the four sources and not a separate total from the report,
            // so a row adds up to 100 % apart from rounding. When nothing was earned the cells
            // show a dash and the division is skipped.
            const double all = sums[0] + sums[1] + sums[2] + sums[3];
            h += "<tr><td class=\"name\">" + Esc(Label(designs, d, p)) + "</td>";
            for (const double s : sums)
                h += "<td>" + (all > 0.0 ? Fixed(100.0 * s / all, 1) + " %" : "—") + "</td>";
            h += "</tr>\n";
        }
    h += "</table>\n";

    // ---- depth and floors ----
    h += "<h2>Depth and floors</h2>\n<p class=\"note\">Deepest layer dug, floors built" +
         std::string(diner ? " and diner tables open" : "") + " (median over seeds).</p>\n";
    for (const std::string& p : options.profiles) {
        SvgChart chart("Depth and floors: " + p, seconds, false);
        chart.SetRange(0.0, 10.0);
        for (size_t d = 0; d < designs.size(); ++d) {
            const auto runs = RunsOf(results, d, p, options.dt);
            // Reduces one series of the runs picked above to its median curve. With an even number
            // of seeds it can lie between whole numbers: layers 3 and 4 give 3.5.
            auto median = [&](const char* key) {
                std::vector<Points> all;
                for (const Result* r : runs) all.push_back(SeriesOf(*r, key));
                return MedianOf(all);
            };
            chart.Add({Label(designs, d, "layer"), "#5b3a1a", d > 0, true, median("depth")});
            chart.Add({Label(designs, d, "floors"), "#1f6fb4", d > 0, true, median("floors")});
            if (diner) chart.Add({Label(designs, d, "tables"), "#2a9d3a", d > 0, true, median("tables")});
        }
        h += chart.Svg();
    }

    // ---- waits ----
    h += "<h2>Longest waits with nothing affordable</h2>\n<p class=\"note\">The longest stretches over all "
         "seeds in "
         "which the balance covered nothing on offer (the time the game is closed is no wait); goal: 3 "
         "min.</p>\n";
    for (const std::string& p : options.profiles) {
        // Holds label, length and colour together so that sorting can't separate them; they are
        // split into the two lists WaitBars takes only afterwards.
        struct Bar {
            std::string label;
            double seconds;
            std::string color;
        };
        std::vector<Bar> bars;
        // Waits of the seeds and designs go into one pool, so a run can supply several bars and
        // one design may fill the whole chart. The label names the seed and the moment the wait
        // began, and a later design gets its own colour.
        for (size_t d = 0; d < designs.size(); ++d)
            for (const Result* r : RunsOf(results, d, p, options.dt))
                for (const JsonValue& w : r->report["waits"].Items())
                    bars.push_back({Label(designs, d,
                                          "seed " + std::to_string(r->job.seed) + " from " +
                                              Duration(w["from"].Number(0.0))),
                                    w["seconds"].Number(0.0), d > 0 ? "#e0a040" : ProfileColor(p)});
        // The stable sort leaves waits of equal length in the order of design and run, so the same
        // results give the same chart.
        std::stable_sort(bars.begin(), bars.end(),
                         [](const Bar& a, const Bar& b) { return a.seconds > b.seconds; });
        // The cut must follow the sort, or it would keep the first waits found instead of the
        // longest.
        if (bars.size() > WAITS_SHOWN) bars.resize(WAITS_SHOWN);
        std::vector<std::pair<std::string, double>> shown;
        std::vector<std::string> colors;
        for (const Bar& b : bars) {
            shown.emplace_back(b.label, b.seconds);
            colors.push_back(b.color);
        }
        h += WaitBars("Longest waits: " + p, shown, colors);
    }

    // ---- frame step ----
    if (options.compareDt > 0.0) {
        h += "<h2>Frame step</h2>\n<p class=\"note\">The active profile at a frame time of " +
             Fixed(options.dt, 4) + " s and of " + Fixed(options.compareDt, 4) +
             " s (physics keeps its fixed step, run several times a frame): median milestones over "
             "seeds.</p>\n"
             "<table><tr><th class=\"name\">milestone</th>";
        for (size_t d = 0; d < designs.size(); ++d)
            h += "<th>" + Esc(Label(designs, d, Fixed(options.dt, 4) + " s")) + "</th><th>" +
                 Esc(Label(designs, d, Fixed(options.compareDt, 4) + " s")) + "</th>";
        h += "</tr>\n";
        // Adds one row, given a function that turns a run into seconds, where a negative value
        // means not reached. The cells come in the order of the header above: per design, first
        // the main frame time and then the compared one. Without matching runs Spread gets an
        // empty list and prints a dash.
        auto row = [&](const std::string& name, auto measure) {
            h += "<tr><td class=\"name\">" + Esc(name) + "</td>";
            for (size_t d = 0; d < designs.size(); ++d)
                for (const double dt : {options.dt, options.compareDt}) {
                    std::vector<double> at;
                    for (const Result* r : RunsOf(results, d, "active", dt)) at.push_back(measure(*r));
                    h += "<td>" + Spread(at) + "</td>";
                }
            h += "</tr>\n";
        };
        for (const std::string& name : names)
            row(name, [&](const Result& r) { return Milestones::Find(r.report, diner, name); });
        // The default is -1 here, unlike the 0 in the milestone table, because this row passes
        // through Spread: a report lacking the number then counts as not reached instead of as a
        // wait of zero.
        row("Longest wait", [](const Result& r) { return r.report["longestWaitSeconds"].Number(-1.0); });
        // Goes through Duration like the times of play, so it is shown in whole seconds: 12.4 s
        // reads 0:12.
        row("Wall time of a run", [](const Result& r) { return r.wallSeconds; });
        h += "</table>\n";
    }

    // ---- runs ----
    h +=
        "<h2>Runs</h2>\n<table><tr><th class=\"name\">design</th><th class=\"name\">profile</th><th>seed</th>"
        "<th>frame time</th><th>wall s</th><th>frames</th><th>balance</th><th>layer</th><th>floors</th>"
        "<th>longest wait</th><th class=\"name\">status</th></tr>\n";
    // Lists the results in the order given and without RunsOf, so failed runs and those at the
    // compared frame time appear too.
    for (const Result& r : results) {
        h += "<tr><td class=\"name\">" + Esc(designs[r.job.design].label) + "</td><td class=\"name\">" +
             Esc(r.job.profile) + "</td><td>" + std::to_string(r.job.seed) + "</td><td>" +
             Fixed(r.job.dt, 4) + "</td><td>" + Fixed(r.wallSeconds, 1) + "</td>";
        if (r.ok) {
            const JsonValue& j = r.report;
            // The surface layer counts from zero, so one is added to show a number of floors; a
            // missing value defaults to -1 and thus shows as 0.
            h += "<td>" + Fixed(j["frames"].Number(0.0), 0) + "</td><td>" + Esc(j["balance"].String()) +
                 "</td><td>" + Fixed(j["lastDugLayer"].Number(0.0), 0) + "</td><td>" +
                 Fixed(j["lastSurfaceLayer"].Number(-1.0) + 1.0, 0) + "</td><td>" +
                 Duration(j["longestWaitSeconds"].Number(0.0)) + "</td><td class=\"name\">ok</td>";
        } else {
            // The five empty cells stand for frames, balance, layer, floors and longest wait, so
            // the error lands in the status column. A new column in the header needs a cell in
            // both branches.
            h += "<td></td><td></td><td></td><td></td><td></td><td class=\"name fail\">" + Esc(r.error) +
                 "</td>";
        }
        h += "</tr>\n";
    }
    h += "</table>\n<p class=\"note\">The data behind this page: simulate.json beside "
         "it.</p>\n</body>\n</html>\n";
    return h;
}
