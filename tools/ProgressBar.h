// The simulator's progress on stderr: a bar redrawn in place on a terminal, plain lines at every
// tenth otherwise (a log file or a pipe).
#pragma once
#include <cstdio>
#include <string>

class ProgressBar {
public:
    // `terminal`: redraw in place; otherwise one line per tenth done.
    ProgressBar(std::FILE* out, bool terminal);
    // Whether stderr is a terminal.
    [[nodiscard]] static bool StderrIsTerminal();

    // share of the work done in [0, 1]; `note` follows the figure ("3/12 runs").
    void Update(double share, const std::string& note);
    // The bar at its end and a new line.
    void Finish(const std::string& note);

    // The bar's text for a share, without the terminal's controls: "[#####.....]  50%".
    [[nodiscard]] static std::string Bar(double share, int width);

private:
    std::FILE* out;
    bool terminal;
    int lastTenth = -1;
    int lastPercent = -1;
    std::string lastNote;
};
