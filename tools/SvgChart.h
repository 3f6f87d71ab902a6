// A line chart over the hours of a run, drawn as inline SVG text for the simulator's report:
// lines (optionally as steps, optionally dashed), a linear or a log10 value axis, level marks
// (goals), and a legend. Points with a NaN value are left out, and a line breaks there.
#pragma once
#include <string>
#include <utility>
#include <vector>

class SvgChart {
public:
    struct Line {
        std::string label;
        std::string color;
        bool dashed = false;
        bool step = false;                              // held flat until the next point
        std::vector<std::pair<double, double>> points;  // (seconds, value); log10 on a log axis
    };

    // `logY`: values are log10 of amounts and the axis is labelled with the amounts.
    SvgChart(std::string title, double seconds, bool logY);

    void Add(Line line);
    // A dotted level across the chart with its label.
    void Mark(double value, std::string label);
    // Fixes the value axis instead of fitting it to the lines.
    void SetRange(double low, double high);

    [[nodiscard]] std::string Svg() const;
    // An amount's axis label: 10^exponent in the game's display ("1", "100", "10K", "1M").
    [[nodiscard]] static std::string PowerOfTen(int exponent);
    // "0:30", "2:00", "12:00": hours and minutes.
    [[nodiscard]] static std::string Clock(double seconds);
    // Text escaped for HTML and SVG.
    [[nodiscard]] static std::string Escape(const std::string& text);

private:
    std::string title;
    double seconds;
    bool logY;
    bool fixedRange = false;
    double low = 0.0;
    double high = 1.0;
    std::vector<Line> lines;
    std::vector<std::pair<double, std::string>> marks;
};
