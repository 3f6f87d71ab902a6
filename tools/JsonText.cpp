/*
 * Writes doubles and strings as JSON tokens in a form JsonValue::Parse accepts.
 */
#include "tools/JsonText.h"

#include <cmath>
#include <cstdio>

std::string JsonText::Number(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[40];
    // 0.1 becomes 0.10000000000000001; the longest results take 24 characters, well within the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    std::string s = buffer;
    // A locale with a decimal comma is undone.
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

std::string JsonText::Quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the control
        // character test below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(u));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
