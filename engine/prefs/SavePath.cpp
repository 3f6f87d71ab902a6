// The default save file location.
#include "engine/prefs/SavePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// Builds the save path from the first absolute folder among two environment values and the
// password database entry.
constexpr const char* APP_FOLDER = "deepdig";
constexpr const char* FILE_NAME = "save.db";

// Null must be ruled out before fs::path is built from the pointer.
bool IsAbsolute(const char* value) { return value && *value && fs::path(value).is_absolute(); }
}  // namespace

std::string SavePath::Default() { return From(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::string SavePath::From(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative value is invalid and must be ignored.
    if (IsAbsolute(xdgDataHome))
        return (fs::path(xdgDataHome) / APP_FOLDER / FILE_NAME).lexically_normal().string();
    if (!IsAbsolute(home)) {
        const passwd* user = getpwuid(getuid());
        // pw_dir points into storage that a later getpwuid() may overwrite, so it is used at once.
        home = user ? user->pw_dir : nullptr;
        if (!IsAbsolute(home)) throw std::runtime_error("no home folder for the save file; use --save PATH");
    }
    // Normalising is purely textual: home "/home/a/../b" gives
    // "/home/b/.local/share/deepdig/save.db", with no symlinks resolved.
    return (fs::path(home) / ".local" / "share" / APP_FOLDER / FILE_NAME).lexically_normal().string();
}
