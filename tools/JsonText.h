// Pieces of JSON text: numbers that read back as the same double (null for NaN and infinities,
// which JSON lacks) and quoted strings.
#pragma once
#include <string>

class JsonText {
public:
    [[nodiscard]] static std::string Number(double value);
    [[nodiscard]] static std::string Quoted(const std::string& s);
};
