// Raised when the game's font is not installed: the message lists every path tried and the
// package that provides the font.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

class FontNotFoundError : public std::runtime_error {
public:
    FontNotFoundError(const std::string& fileName, std::vector<std::string> tried);
    [[nodiscard]] const std::vector<std::string>& Tried() const { return tried; }

private:
    std::vector<std::string> tried;
};
