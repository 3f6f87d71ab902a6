// The one-line explanation of a missing font.
#include "engine/render/sdl/FontNotFoundError.h"

namespace {

// Joins the file name, the paths tried and an install hint into the exception's message, and keeps
// the paths for Tried().
std::string Describe(const std::string& fileName, const std::vector<std::string>& tried) {
    std::string msg = "font " + fileName + " not found; tried: ";
    for (size_t i = 0; i < tried.size(); ++i) msg += (i ? ", " : "") + tried[i];
    if (tried.empty()) msg += "(no folders)";
    msg +=
        ". Install the package fonts-dejavu-core (apt-get install fonts-dejavu-core) or pass a folder "
        "that holds " +
        fileName + ".";
    return msg;
}

}  // namespace

// The base is initialised before the member, so Describe reads triedPaths before it is moved from.
FontNotFoundError::FontNotFoundError(const std::string& fileName, std::vector<std::string> triedPaths)
    : std::runtime_error(Describe(fileName, triedPaths)), tried(std::move(triedPaths)) {}
