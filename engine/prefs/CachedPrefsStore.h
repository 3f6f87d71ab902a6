// A store that keeps every value in memory (PrefsCache) and answers reads and sets from there;
// the stores behind it differ only in how they load and commit.
#pragma once
#include <string>
#include <utility>

#include "engine/prefs/PrefsCache.h"
#include "engine/prefs/PrefsStore.h"

class CachedPrefsStore : public PrefsStore {
public:
    [[nodiscard]] bool HasKey(const std::string& key) const override { return values.HasKey(key); }
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const override {
        return values.GetInt(key, defaultValue);
    }
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const override {
        return values.GetFloat(key, defaultValue);
    }
    // Sets touch memory only; a key that already exists costs one hash lookup, no allocation.
    void SetInt(const std::string& key, int value) override { values.SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override {
        if (IsStorable(key, value)) values.SetFloat(key, value);
    }

protected:
    // `where` names the save in the notes on values read from it.
    explicit CachedPrefsStore(std::string where = {}) : values(std::move(where)) {}

    PrefsCache values;
};
