/*
 * Turns a share of work done into a text bar or into sparse log lines, depending on the flag given
 * at construction. Update remembers what it last wrote and stays silent until that changes, so it
 * can be called often. Finish writes unconditionally and ends the line.
 */
#include "tools/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int WIDTH = 30;
}

ProgressBar::ProgressBar(std::FILE* o, bool t) : out(o), terminal(t) {}

bool ProgressBar::StderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::string ProgressBar::Bar(double share, int width) {
    share = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
    const int filled = static_cast<int>(std::floor(share * width + 1e-9));
    char percent[8];
    // The small addition undoes binary rounding: 0.29 * 100 comes out just under 29 and would show
    // as 28%.
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(std::floor(share * 100.0 + 1e-9)));
    return "[" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(width - filled), '.') + "] " + percent;
}

void ProgressBar::Update(double share, const std::string& note) {
    share = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
    if (terminal) {
        // Counts thousandths despite its name: 0.4567 gives 456, so a redraw needs a step of 0.1%
        // or a new note.
        const int percent = static_cast<int>(share * 1000.0);
        if (percent == lastPercent && note == lastNote) return;
        lastPercent = percent;
        lastNote = note;
        // Back to the line's start and clear it: the bar is drawn over itself.
        std::fprintf(out, "\r\033[K%s %s", Bar(share, WIDTH).c_str(), note.c_str());
        std::fflush(out);
        return;
    }
    const int tenth = static_cast<int>(std::floor(share * 10.0 + 1e-9));
    // A new note alone prints nothing here. The initial -1 lets a first call at 0% through.
    if (tenth == lastTenth) return;
    lastTenth = tenth;
    std::fprintf(out, "simulate: %d%% %s\n", tenth * 10, note.c_str());
    std::fflush(out);
}

void ProgressBar::Finish(const std::string& note) {
    if (terminal) {
        std::fprintf(out, "\r\033[K%s %s\n", Bar(1.0, WIDTH).c_str(), note.c_str());
    } else {
        std::fprintf(out, "simulate: done, %s\n", note.c_str());
    }
    std::fflush(out);
}
