// A parsed JSON document, enough for the simulator to read back the run reports it asked for:
// null, booleans, numbers (as double), strings, arrays and objects (members in their order).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    // Throws std::runtime_error naming the place where text is not one JSON value.
    [[nodiscard]] static JsonValue Parse(const std::string& text);

    [[nodiscard]] Kind GetKind() const { return kind; }
    [[nodiscard]] bool IsNull() const { return kind == Kind::Null; }
    [[nodiscard]] bool IsNumber() const { return kind == Kind::Number; }
    // The number, or `otherwise` for anything else (null included).
    [[nodiscard]] double Number(double otherwise = -1.0) const {
        return kind == Kind::Number ? number : otherwise;
    }
    [[nodiscard]] const std::string& String() const { return text; }
    [[nodiscard]] const std::vector<JsonValue>& Items() const { return items; }
    // A member of an object; a null value when absent or not an object.
    [[nodiscard]] const JsonValue& operator[](const std::string& key) const;
    [[nodiscard]] bool Has(const std::string& key) const;

private:
    class Reader;

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;
};
