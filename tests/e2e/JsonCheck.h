// A strict reader of one JSON document, enough to check what the run report writes: the whole
// grammar (objects, arrays, strings with escapes, numbers, true, false, null), nothing after the
// value but white space, and the raw text of each top-level member for the tests to look at.
#pragma once
#include <cctype>
#include <map>
#include <string>

// Reads JSON by recursive descent over one shared position. Parse resets the state and calls
// Value, which looks at one character and hands over to the rule for it; Object and Array call
// Value again for what they hold. A rule that succeeds leaves pos just past the text it took, and
// one that fails sets error through Fail, so false can be passed straight up. Members are recorded
// along the way, so after a failed parse those read before the failure are still there.
class JsonCheck {
public:
    // True when text is exactly one valid JSON value; error says where it is not.
    bool Parse(const std::string& json) {
        text = json;
        pos = 0;
        members.clear();
        error.clear();
        // A failure inside an object returns without lowering depth, so each parse has to start it
        // from zero.
        depth = 0;
        Space();
        if (!Value()) return false;
        Space();
        // For "1 2" the value ends at 1, Space moves to 2, and 2 is not the size 3: "text after
        // the value at 2".
        if (pos != text.size()) return Fail("text after the value");
        return true;
    }

    // Raw text of a top-level member's value ("1", "\"1.50K\"", "[1, 2]"), empty when absent.
    [[nodiscard]] std::string Member(const std::string& key) const {
        auto it = members.find(key);
        // A recorded value has at least one character, since no rule succeeds on nothing, so an
        // empty result can only mean that the key is absent.
        return it == members.end() ? std::string() : it->second;
    }
    [[nodiscard]] bool Has(const std::string& key) const { return members.count(key) != 0; }
    [[nodiscard]] const std::string& Error() const { return error; }

private:
    // Returning false lets a rule fail in one statement. The offset is zero-based and is taken as
    // pos stands, so call this before moving on.
    bool Fail(const std::string& what) {
        error = what + " at " + std::to_string(pos);
        return false;
    }
    void Space() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
            ++pos;
    }
    bool Literal(const char* word) {
        const std::string w = word;
        // compare cuts the range at the end of the text, so "tru" is simply unequal to "true".
        // Letters after a full match, as in "truex", are left for the caller to reject.
        if (text.compare(pos, w.size(), w) != 0) return Fail("bad literal");
        pos += w.size();
        return true;
    }
    bool Value() {
        if (pos >= text.size()) return Fail("missing value");
        const char c = text[pos];
        if (c == '{') return Object();
        if (c == '[') return Array();
        // A string value is only checked here; its raw text, quotes included, is cut out by
        // Object.
        if (c == '"') return String(nullptr);
        if (c == 't') return Literal("true");
        if (c == 'f') return Literal("false");
        if (c == 'n') return Literal("null");
        // Whatever starts no other value lands here, so a stray letter is reported as "bad
        // number".
        return Number();
    }
    // True only when at least one digit was taken, which is what makes "-", "1." and "1e" fail in
    // Number.
    bool Digits() {
        const size_t start = pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
        return pos > start;
    }
    bool Number() {
        if (pos < text.size() && text[pos] == '-') ++pos;
        // A leading zero stands alone: in "01" the number ends after the 0 and the 1 is left over
        // for the caller to reject, while "-0.5" goes on to its fraction.
        if (pos < text.size() && text[pos] == '0') {
            ++pos;
        } else if (!Digits()) {
            return Fail("bad number");
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            if (!Digits()) return Fail("bad fraction");
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
            if (!Digits()) return Fail("bad exponent");
        }
        return true;
    }
    // Expects pos on the opening quote. With a null out the string is checked and nothing is
    // collected.
    bool String(std::string* out) {
        ++pos;  // the opening quote
        while (pos < text.size()) {
            // As a signed char, bytes from 0x80 up would be negative and fail the control
            // character test below, which would refuse UTF-8 text.
            const auto c = static_cast<unsigned char>(text[pos]);
            if (c == '"') {
                ++pos;
                return true;
            }
            if (c < 0x20) return Fail("control character in a string");
            if (c == '\\') {
                ++pos;
                // A backslash as the last character leaves the loop and is reported as an
                // unterminated string.
                if (pos >= text.size()) break;
                const char e = text[pos];
                if (e == 'u') {
                    for (int i = 1; i <= 4; ++i)
                        if (pos + i >= text.size() ||
                            !std::isxdigit(static_cast<unsigned char>(text[pos + i])))
                            return Fail("bad \\u escape");
                    // This stops on the last hex digit, because the shared step at the end of the
                    // loop moves past it: with the u at 10, pos goes to 14 and then 15.
                    pos += 4;
                } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
                    return Fail("bad escape");
                }
            } else if (out) {
                out->push_back(static_cast<char>(c));
            }
            ++pos;
        }
        return Fail("unterminated string");
    }
    bool Object() {
        ++pos;
        ++depth;
        Space();
        // The empty object is handled before the loop because the loop insists on a key, which
        // also makes a comma before the closing brace an error.
        if (pos < text.size() && text[pos] == '}') {
            ++pos;
            --depth;
            return true;
        }
        for (;;) {
            Space();
            if (pos >= text.size() || text[pos] != '"') return Fail("expected a key");
            std::string key;
            if (!String(&key)) return false;
            Space();
            if (pos >= text.size() || text[pos] != ':') return Fail("expected ':'");
            ++pos;
            Space();
            const size_t start = pos;
            if (!Value()) return false;
            // Nested objects have lowered depth again by now, so 1 means the outermost object. The
            // cut is made before white space is skipped: in {"a": [1, 2] } start is 6 and pos is
            // 12, giving "[1, 2]". A repeated key keeps its last value.
            if (depth == 1) members[key] = text.substr(start, pos - start);
            Space();
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.size() && text[pos] == '}') {
                ++pos;
                --depth;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }
    bool Array() {
        ++pos;
        Space();
        // Only an empty array may close here; in "[1,]" the loop asks for another value and fails
        // with "bad number at 3".
        if (pos < text.size() && text[pos] == ']') {
            ++pos;
            return true;
        }
        for (;;) {
            Space();
            if (!Value()) return false;
            Space();
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.size() && text[pos] == ']') {
                ++pos;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    std::string text;
    size_t pos = 0;
    // Counts the open objects; arrays do not change it.
    int depth = 0;
    std::map<std::string, std::string> members;
    std::string error;
};
