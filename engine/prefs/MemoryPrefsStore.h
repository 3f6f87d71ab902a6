// Preferences kept in memory only: tests and --no-save.
#pragma once
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/prefs/PrefsStore.h"

// Keeps one value per key together with its type, so the last Set decides which getter sees it.
// Commit and the other hooks stay the base class's empty ones.
class MemoryPrefsStore : public PrefsStore {
public:
    [[nodiscard]] bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const override {
        auto it = values.find(key);
        // No conversion between types: after SetFloat("a", 2.0f), GetInt("a", 7) gives 7, though
        // HasKey("a") is true.
        if (it == values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
        return std::get<int>(it->second);
    }
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const override {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
        return std::get<float>(it->second);
    }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    void SetFloat(const std::string& key, float value) override {
        // A refused NaN does not create a missing key either.
        if (IsStorable(key, value)) values[key] = value;
    }

private:
    std::unordered_map<std::string, std::variant<int, float>> values;
};
