// A recursive-descent reader of one JSON value, strict about the grammar.
#include "tools/JsonValue.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

// The read position is the only state that moves: each method starts at pos and leaves it just
// past what it consumed, or throws through Fail with pos as the offset. Value picks the kind from
// the first character and calls itself for members and items.
class JsonValue::Reader {
public:
    explicit Reader(const std::string& s) : text(s) {}

    JsonValue Document() {
        JsonValue v = Value(0);
        Space();
        // Trailing blanks are fine, but a second value, as in "1 2", is an error.
        if (pos != text.size()) Fail("text after the value");
        return v;
    }

private:
    // Each level of nesting is one more recursion of Value, so this bounds the stack used by
    // hostile or broken text. The outermost value has depth 0, so 201 nested arrays still pass and
    // the next one fails.
    static constexpr int MAX_DEPTH = 200;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("bad JSON: " + what + " at offset " + std::to_string(pos));
    }
    void Space() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
            ++pos;
    }
    void Expect(char c) {
        Space();
        if (pos >= text.size() || text[pos] != c) Fail(std::string("expected '") + c + "'");
        ++pos;
    }
    void Literal(const char* word) {
        const std::string w = word;
        // compare stops at the end of the text, so a cut-off "tru" simply differs. What follows
        // the word is left to the caller: in "truex" the x fails there.
        if (text.compare(pos, w.size(), w) != 0) Fail("bad literal");
        pos += w.size();
    }
    JsonValue Value(int depth) {
        if (depth > MAX_DEPTH) Fail("nested too deep");
        Space();
        if (pos >= text.size()) Fail("missing value");
        JsonValue v;
        const char c = text[pos];
        if (c == '{') {
            v.kind = Kind::Object;
            ++pos;
            Space();
            // The empty object is handled apart because the loop insists on a member name after
            // each comma, which makes {"a":1,} an error.
            if (pos < text.size() && text[pos] == '}') {
                ++pos;
                return v;
            }
            for (;;) {
                Space();
                if (pos >= text.size() || text[pos] != '"') Fail("expected a member name");
                std::string key = String();
                Expect(':');
                // Repeated names are all kept, in their order; a lookup finds the first.
                v.members.emplace_back(std::move(key), Value(depth + 1));
                Space();
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    continue;
                }
                Expect('}');
                return v;
            }
        }
        if (c == '[') {
            v.kind = Kind::Array;
            ++pos;
            Space();
            if (pos < text.size() && text[pos] == ']') {
                ++pos;
                return v;
            }
            for (;;) {
                // After a comma another value is required, so "[1,]" fails: the bracket is taken
                // for the start of a number.
                v.items.push_back(Value(depth + 1));
                Space();
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    continue;
                }
                Expect(']');
                return v;
            }
        }
        if (c == '"') {
            v.kind = Kind::String;
            v.text = String();
            return v;
        }
        if (c == 't' || c == 'f') {
            v.kind = Kind::Bool;
            v.boolean = c == 't';
            // The first letter has only chosen the branch; this checks the whole word.
            Literal(c == 't' ? "true" : "false");
            return v;
        }
        if (c == 'n') {
            Literal("null");
            return v;
        }
        // Whatever starts none of the other kinds ends up here, so a stray character is reported
        // as a bad number.
        v.kind = Kind::Number;
        v.number = Number();
        return v;
    }
    // Expects pos on the opening quote and leaves it past the closing one. Bytes from 0x80 up are
    // copied unchanged, without checking that they are valid UTF-8.
    std::string String() {
        ++pos;  // the opening quote
        std::string out;
        while (pos < text.size() && text[pos] != '"') {
            const auto c = static_cast<unsigned char>(text[pos]);
            if (c < 0x20) Fail("control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                ++pos;
                continue;
            }
            if (++pos >= text.size()) Fail("unfinished escape");
            const char e = text[pos++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (pos + 4 > text.size()) Fail("short \\u escape");
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const char h = text[pos++];
                        // Makes room for one more hex digit: 00e9 grows through 0, 0, 0xe to 0xe9.
                        code <<= 4;
                        if (h >= '0' && h <= '9')
                            code |= static_cast<unsigned>(h - '0');
                        else if (h >= 'a' && h <= 'f')
                            code |= static_cast<unsigned>(h - 'a' + 10);
                        else if (h >= 'A' && h <= 'F')
                            code |= static_cast<unsigned>(h - 'A' + 10);
                        else
                            Fail("bad \\u escape");
                    }
                    // UTF-8 of the code unit (surrogate pairs are not joined: the reports are ASCII).
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        // Two bytes, five bits and six: 0xE9 gives 0xC3 0xA9.
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        // Three bytes, four bits and twice six: 0x20AC gives 0xE2 0x82 0xAC.
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
        if (pos >= text.size()) Fail("unfinished string");
        ++pos;
        return out;
    }
    double Number() {
        const size_t start = pos;
        if (pos < text.size() && text[pos] == '-') ++pos;
        // Consumes a run of digits and tells whether there was at least one, which the grammar
        // demands after a point and in an exponent.
        auto digits = [&] {
            const size_t from = pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
            return pos > from;
        };
        // A leading zero stands alone: "012" ends after the 0, and the caller then fails on the 1.
        if (pos < text.size() && text[pos] == '0') {
            ++pos;
        } else if (!digits()) {
            Fail("bad number");
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            if (!digits()) Fail("bad fraction");
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
            if (!digits()) Fail("bad exponent");
        }
        // strtod reads the C locale's decimal point, which JSON's is.
        std::string number = text.substr(start, pos - start);
        const lconv* l = std::localeconv();
        // With a decimal comma in force, strtod would stop at the point and read 1.5 as 1.
        if (l && l->decimal_point && *l->decimal_point != '.')
            for (char& ch : number)
                if (ch == '.') ch = *l->decimal_point;
        // The syntax is already checked, so no end pointer is needed. A number too large for a
        // double, such as 1e999, comes back as infinity instead of failing.
        return std::strtod(number.c_str(), nullptr);
    }

    // Refers to the caller's string, so a Reader must not outlive it; Parse uses one only within a
    // single expression.
    const std::string& text;
    size_t pos = 0;
};

JsonValue JsonValue::Parse(const std::string& text) { return Reader(text).Document(); }

const JsonValue& JsonValue::operator[](const std::string& key) const {
    // One shared null that lives as long as the program, so a returned reference stays valid and
    // chained lookups such as r["series"]["depth"] work when the first name is absent.
    static const JsonValue none;
    for (const auto& [name, value] : members)
        if (name == key) return value;
    return none;
}

// Tells a member that is present but null from an absent one, which operator[] cannot.
bool JsonValue::Has(const std::string& key) const {
    for (const auto& m : members)
        if (m.first == key) return true;
    return false;
}
