// Finds the game's font, DejaVu Sans (regular and bold), in the usual system folders or in a
// folder (or .ttf file) given by the user.
#pragma once
#include <string>
#include <vector>

class FontLocator {
public:
    static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

    // Looks in overridePath first when it is given (a folder, or the regular .ttf itself), then
    // in StandardFolders().
    explicit FontLocator(const std::string& overridePath = {});
    // Looks in exactly these folders, in order.
    [[nodiscard]] static FontLocator InFolders(std::vector<std::string> folders);

    // Path of the regular face; throws FontNotFoundError listing every path tried.
    [[nodiscard]] std::string FindRegular() const;
    // Path of the bold face, or empty when there is none (the painter then emboldens the
    // regular face).
    [[nodiscard]] std::string FindBold() const;

    [[nodiscard]] const std::vector<std::string>& Folders() const { return folders; }
    // Where Debian/Ubuntu, Fedora, Arch and Homebrew put DejaVu.
    [[nodiscard]] static const std::vector<std::string>& StandardFolders();

private:
    FontLocator(std::vector<std::string> folders, std::string file);
    [[nodiscard]] std::vector<std::string> Candidates(const char* fileName) const;

    std::vector<std::string> folders;
    std::string overrideFile;  // a .ttf given directly, used as the regular face
};
