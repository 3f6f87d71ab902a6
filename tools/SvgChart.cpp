/*
 * Collects lines, level marks and an optional fixed range, and turns them into one SVG element as
 * text. Nothing is drawn until Svg(), which first settles the value range, then derives the two
 * mappings from seconds and values to coordinates that the grid, marks and lines share. Svg()
 * changes no member, so what was added before the call is what it shows. On a log axis the values
 * arrive as log10 already; only the tick labels turn them back into amounts.
 */
#include "tools/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/foundations/BigAmount.h"

namespace {
constexpr double WIDTH = 960.0;
// Height without the legend, whose rows are added below it. The margins leave a plot of 870 by
// 246.
constexpr double HEIGHT = 320.0;
constexpr double LEFT = 70.0;
constexpr double RIGHT = 20.0;
constexpr double TOP = 34.0;
constexpr double BOTTOM = 40.0;
constexpr double LEGEND_ROW = 18.0;

// snprintf follows the C locale, which may write a decimal comma; SVG coordinates need a point.
std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    std::string s = b;
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// A round step for about `count` ticks over span.
double NiceStep(double span, int count) {
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10.0 * power;
}
}  // namespace

// The duration divides every x position, so zero or less becomes 1.
SvgChart::SvgChart(std::string t, double s, bool log)
    : title(std::move(t)), seconds(s > 0.0 ? s : 1.0), logY(log) {}

// The order of adding is the order of drawing and of the legend; later lines paint over earlier
// ones.
void SvgChart::Add(Line line) { lines.push_back(std::move(line)); }

// The value is on the same scale as the points, so log10 on a log axis.
void SvgChart::Mark(double value, std::string label) { marks.emplace_back(value, std::move(label)); }

void SvgChart::SetRange(double l, double h) {
    fixedRange = true;
    low = l;
    // Keeps the range above zero, since Svg() divides by it.
    high = h > l ? h : l + 1.0;
}

std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Splits the exponent into groups of three: 4 becomes 10 in group 1, "10K". Negative exponents
// would give a negative remainder, so they are written as plain "1e-2".
std::string SvgChart::PowerOfTen(int exponent) {
    if (exponent < 0) {
        char b[16];
        std::snprintf(b, sizeof b, "1e%d", exponent);
        return b;
    }
    const BigAmount amount(std::pow(10.0, exponent % 3), exponent / 3);
    return amount.ToString("F0");
}

std::string SvgChart::Clock(double s) {
    // Rounding to whole minutes before splitting makes 3599 seconds "1:00" and not "0:60".
    const long long minutes = std::llround(s / 60.0);
    char b[32];
    std::snprintf(b, sizeof b, "%lld:%02lld", minutes / 60, minutes % 60);
    return b;
}

std::string SvgChart::Svg() const {
    // Starts inverted so that the first finite value sets both ends; if lo is still infinite
    // afterwards, there was nothing to fit.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const Line& l : lines)
        for (const auto& p : l.points)
            if (std::isfinite(p.second)) {
                lo = std::min(lo, p.second);
                hi = std::max(hi, p.second);
            }
    // Marks widen the fitted range so that goals above the lines stay in view.
    for (const auto& m : marks) {
        lo = std::min(lo, m.first);
        hi = std::max(hi, m.first);
    }
    if (fixedRange) {
        lo = low;
        hi = high;
    } else if (!std::isfinite(lo)) {
        lo = 0.0;
        hi = 1.0;
    } else if (logY) {
        // Whole decades, at least one: 2.3 to 5.1 becomes 2 to 6.
        lo = std::floor(lo);
        hi = std::max(std::ceil(hi), lo + 1.0);
    } else {
        // A linear axis takes in zero and gets 5% of headroom: 40 to 200 becomes 0 to 210.
        lo = std::min(lo, 0.0);
        if (hi <= lo) hi = lo + 1.0;
        hi += (hi - lo) * 0.05;
    }

    // Rounded up: five lines need two rows.
    const int legendRows = static_cast<int>((lines.size() + 3) / 4);
    const double height = HEIGHT + legendRows * LEGEND_ROW;
    const double plotW = WIDTH - LEFT - RIGHT;
    const double plotH = HEIGHT - TOP - BOTTOM;
    // Both mappings clamp, so anything outside the range lands on the plot's edge. SVG's y grows
    // downward, hence the 1.0 minus in y.
    auto x = [&](double s) { return LEFT + plotW * std::clamp(s / seconds, 0.0, 1.0); };
    auto y = [&](double v) { return TOP + plotH * (1.0 - std::clamp((v - lo) / (hi - lo), 0.0, 1.0)); };

    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + Num(WIDTH) + " " + Num(height) + "\" width=\"" +
                      Num(WIDTH) + "\" height=\"" + Num(height) + "\" role=\"img\">\n";
    svg += "<title>" + Escape(title) + "</title>\n";
    svg += "<text x=\"" + Num(LEFT) + "\" y=\"20\" class=\"title\">" + Escape(title) + "</text>\n";
    svg += "<rect x=\"" + Num(LEFT) + "\" y=\"" + Num(TOP) + "\" width=\"" + Num(plotW) + "\" height=\"" +
           Num(plotH) + "\" class=\"plot\"/>\n";

    // Hours along the bottom.
    const double hours = seconds / 3600.0;
    // In hours: 5, 15 or 30 minutes for short runs, else a round step; 12 hours gives one every 2.
    double tick = hours <= 0.5 ? 1.0 / 12.0 : hours <= 1.0 ? 0.25 : hours <= 4.0 ? 0.5 : NiceStep(hours, 8);
    // The small tolerance keeps the last tick when the repeated additions overshoot slightly.
    for (double h = 0.0; h <= hours + 1e-9; h += tick) {
        const double px = x(h * 3600.0);
        svg += "<line x1=\"" + Num(px) + "\" y1=\"" + Num(TOP) + "\" x2=\"" + Num(px) + "\" y2=\"" +
               Num(TOP + plotH) + "\" class=\"grid\"/>\n";
        svg += "<text x=\"" + Num(px) + "\" y=\"" + Num(TOP + plotH + 16) +
               "\" class=\"tick\" text-anchor=\"middle\">" + Clock(h * 3600.0) + "</text>\n";
    }
    svg += "<text x=\"" + Num(LEFT + plotW) + "\" y=\"" + Num(TOP + plotH + 32) +
           "\" class=\"tick\" text-anchor=\"end\">hours:minutes of play</text>\n";

    // Values up the side.
    const double step = logY ? std::max(1.0, std::ceil((hi - lo) / 10.0)) : NiceStep(hi - lo, 6);
    // Starts at the first multiple of the step inside the range: with lo 2 and step 3, at 3.
    for (double v = std::ceil(lo / step) * step; v <= hi + 1e-9; v += step) {
        const double py = y(v);
        svg += "<line x1=\"" + Num(LEFT) + "\" y1=\"" + Num(py) + "\" x2=\"" + Num(LEFT + plotW) +
               "\" y2=\"" + Num(py) + "\" class=\"grid\"/>\n";
        // Filled and read only on a linear axis. Near-zero sums are snapped to 0 so that rounding
        // residue isn't printed.
        char label[32];
        if (!logY) std::snprintf(label, sizeof label, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
        svg += "<text x=\"" + Num(LEFT - 6) + "\" y=\"" + Num(py + 4) +
               "\" class=\"tick\" text-anchor=\"end\">" +
               (logY ? PowerOfTen(static_cast<int>(std::lround(v))) : std::string(label)) + "</text>\n";
    }

    for (const auto& [value, label] : marks) {
        const double py = y(value);
        svg += "<line x1=\"" + Num(LEFT) + "\" y1=\"" + Num(py) + "\" x2=\"" + Num(LEFT + plotW) +
               "\" y2=\"" + Num(py) + "\" class=\"mark\"/>\n";
        svg += "<text x=\"" + Num(LEFT + plotW - 4) + "\" y=\"" + Num(py - 4) +
               "\" class=\"tick\" text-anchor=\"end\">" + Escape(label) + "</text>\n";
    }

    for (const Line& l : lines) {
        std::string d;
        // Circles are elements of their own, so they are gathered apart from the path data.
        std::string dots;
        const auto& pts = l.points;
        bool pen = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            const double v = pts[i].second;
            if (!std::isfinite(v)) {
                // Lifts the pen, so the next finite point starts a new segment instead of bridging
                // the gap.
                pen = false;
                continue;
            }
            const double px = x(pts[i].first);
            const double py = y(v);
            if (!pen) {
                d += "M" + Num(px) + " " + Num(py);
                pen = true;
                // A point with no line to either side is drawn as a dot.
                const bool alone = i + 1 >= pts.size() || !std::isfinite(pts[i + 1].second);
                // A move alone strokes nothing, so without the circle this value would be
                // invisible.
                if (alone)
                    dots += "<circle cx=\"" + Num(px) + "\" cy=\"" + Num(py) + "\" r=\"3\" fill=\"" +
                            l.color + "\"/>\n";
            } else if (l.step) {
                // Runs level to the new time, then jumps to the new value.
                d += "H" + Num(px) + "V" + Num(py);
            } else {
                d += "L" + Num(px) + " " + Num(py);
            }
        }
        svg += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + l.color + "\" stroke-width=\"2\"" +
               (l.dashed ? " stroke-dasharray=\"7 4\"" : "") + " data-series=\"" + Escape(l.label) +
               "\"/>\n" + dots;
    }

    // The legend, four to a row, under the plot.
    for (size_t i = 0; i < lines.size(); ++i) {
        // Column from the remainder, row from the quotient: index 5 sits in the second column of
        // the second row, at 287.5, 338.
        const double lx = LEFT + static_cast<double>(i % 4) * (plotW / 4.0);
        const double ly = HEIGHT + static_cast<double>(i / 4) * LEGEND_ROW;
        svg += "<line x1=\"" + Num(lx) + "\" y1=\"" + Num(ly - 4) + "\" x2=\"" + Num(lx + 26) + "\" y2=\"" +
               Num(ly - 4) + "\" stroke=\"" + lines[i].color + "\" stroke-width=\"3\"" +
               (lines[i].dashed ? " stroke-dasharray=\"7 4\"" : "") + "/>\n";
        svg += "<text x=\"" + Num(lx + 32) + "\" y=\"" + Num(ly) + "\" class=\"legend\">" +
               Escape(lines[i].label) + "</text>\n";
    }
    return svg + "</svg>\n";
}
