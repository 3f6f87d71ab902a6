// Raised when a window cannot be opened because there is no display to open it on (no X11 or
// Wayland session): the app tells the user to run headless or take a screenshot instead.
#pragma once
#include <stdexcept>
#include <string>

class NoDisplayError : public std::runtime_error {
public:
    explicit NoDisplayError(const std::string& detail)
        : std::runtime_error("no display found (" + detail + ")") {}
};
