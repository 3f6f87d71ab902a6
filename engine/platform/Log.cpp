#include "engine/platform/Log.h"

#include <cstdio>

namespace {
Log::Capture* current = nullptr;
bool quietInfo = false;
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::SetQuiet(bool quiet) { quietInfo = quiet; }

void Log::Write(Level level, const std::string& text) {
    if (current) {
        current->lines.push_back({level, text});
        return;
    }
    if (level == Level::Info && quietInfo) return;
    std::fprintf(stderr, "%s%s\n", level == Level::Warning ? "warning: " : "", text.c_str());
}

Log::Capture::Capture() : previous(current) { current = this; }
Log::Capture::~Capture() { current = previous; }

bool Log::Capture::Contains(const std::string& fragment) const {
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
