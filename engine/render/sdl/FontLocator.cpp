// Font search over a list of folders.
#include "engine/render/sdl/FontLocator.h"

#include <filesystem>
#include <system_error>

#include "engine/render/sdl/FontNotFoundError.h"

namespace {

// Builds an ordered list of folders and returns the first matching font file that exists in them.
// A file given by the user becomes the regular face, and its folder is searched first for the bold
// one. A missing regular face raises an error with the paths tried, while a missing bold face
// gives an empty string.
bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so the search
    // moves on to the next folder.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

const std::vector<std::string>& FontLocator::StandardFolders() {
    static const std::vector<std::string> FOLDERS = {
        "/usr/share/fonts/truetype/dejavu",    // Debian, Ubuntu (fonts-dejavu-core)
        "/usr/share/fonts/dejavu-sans-fonts",  // Fedora
        "/usr/share/fonts/TTF",                // Arch
        "/usr/share/fonts/dejavu",
        "/usr/share/fonts/truetype",
        "/usr/local/share/fonts",
        "/usr/local/share/fonts/dejavu",
        "/opt/homebrew/share/fonts",
        "/Library/Fonts",
    };
    return FOLDERS;
}

FontLocator::FontLocator(std::vector<std::string> f, std::string file)
    : folders(std::move(f)), overrideFile(std::move(file)) {}

FontLocator::FontLocator(const std::string& overridePath) {
    if (!overridePath.empty()) {
        if (IsFile(overridePath)) {
            overrideFile = overridePath;
            folders.push_back(std::filesystem::path(overridePath).parent_path().string());
        } else {
            // Anything that is not an existing file is taken as a folder, so a mistyped path only
            // adds a candidate that does not match.
            folders.push_back(overridePath);
        }
    }
    const auto& standard = StandardFolders();
    folders.insert(folders.end(), standard.begin(), standard.end());
}

FontLocator FontLocator::InFolders(std::vector<std::string> f) { return FontLocator(std::move(f), {}); }

std::vector<std::string> FontLocator::Candidates(const char* fileName) const {
    std::vector<std::string> out;
    out.reserve(folders.size());
    for (const std::string& folder : folders)
        out.push_back((std::filesystem::path(folder) / fileName).string());
    return out;
}

std::string FontLocator::FindRegular() const {
    // Not checked again here; it was a file when the constructor ran.
    if (!overrideFile.empty()) return overrideFile;
    std::vector<std::string> tried = Candidates(REGULAR_FILE);
    for (const std::string& path : tried)
        if (IsFile(path)) return path;
    throw FontNotFoundError(REGULAR_FILE, std::move(tried));
}

std::string FontLocator::FindBold() const {
    for (const std::string& path : Candidates(BOLD_FILE))
        if (IsFile(path)) return path;
    return {};
}
