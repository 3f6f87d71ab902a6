// The simulator's report: one HTML file with everything inline (styles, and charts drawn as SVG
// by SvgChart), so it opens offline in any browser. Pacing goals, the milestone table per
// profile with the spread over seeds, the balance, the income by source, the depth and floors,
// the longest waits with nothing affordable, the two frame steps side by side, and every run.
// With a second design, both are drawn on the same charts (the second one dashed).
#pragma once
#include <string>
#include <vector>

#include "tools/Simulator.h"

class SimReport {
public:
    [[nodiscard]] static std::string Html(const SimulateOptions& options,
                                          const std::vector<Simulator::Design>& designs,
                                          const std::vector<Simulator::Result>& results, double wallSeconds);
    // "min · median · max" of the times reached; the median counts runs that never got there as
    // the latest of all, and "n/N" follows when some did not. "—" when none did.
    [[nodiscard]] static std::string Spread(const std::vector<double>& seconds);
    // 1:02:03 or 2:03 (hours, minutes, seconds).
    [[nodiscard]] static std::string Duration(double seconds);
};
