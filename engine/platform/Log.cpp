/*
 * Sends each message to one of two places: the innermost live Capture, which takes it exclusively,
 * or the log file and terminal. The file, when open, gets all messages with a UTC stamp, while the
 * terminal gets warnings, each distinct text once.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

namespace {
Log::Capture* current = nullptr;
std::FILE* file = nullptr;
std::string filePath;
// Warning texts already shown on the terminal.
std::set<std::string> shown;

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    std::error_code ec;
    // An oversized file moves to a ".1" name, replacing an earlier one. If the rename fails, the
    // error is ignored and logging appends to the old file.
    if (std::filesystem::exists(path, ec) &&
        static_cast<long long>(std::filesystem::file_size(path, ec)) > MAX_FILE_BYTES && !ec)
        std::filesystem::rename(path, path + ".1", ec);
    file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    filePath = path;
    return true;
}

void Log::CloseFile() {
    if (file) std::fclose(file);
    file = nullptr;
    filePath.clear();
}

const std::string& Log::FilePath() { return filePath; }

void Log::Write(Level level, const std::string& text) {
    if (current) {
        current->lines.push_back({level, text});
        return;
    }
    const char* prefix = level == Level::Warning ? "warning: " : "";
    if (file) {
        std::fprintf(file, "%s %s%s\n", Stamp().c_str(), prefix, text.c_str());
        // Flushed per line, so what was written survives if the process ends abruptly.
        std::fflush(file);
    }
    // insert reports false in second for a text already in the set, which silences repeats.
    if (level != Level::Warning || !shown.insert(text).second) return;
    std::fprintf(stderr, "warning: %s\n", text.c_str());
}

// Captures nest by remembering the previous one, so they must end in reverse order of creation.
Log::Capture::Capture() : previous(current) { current = this; }
Log::Capture::~Capture() { current = previous; }

bool Log::Capture::Contains(const std::string& fragment) const {
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Capture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines)
        if (l.text == text) ++n;
    return n;
}
