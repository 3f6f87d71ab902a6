// Preferences kept in memory only: tests and --no-save.
#pragma once
#include <string>

#include "engine/prefs/PrefsCache.h"
#include "engine/prefs/PrefsStore.h"

class MemoryPrefsStore : public PrefsStore {
public:
    [[nodiscard]] bool HasKey(const std::string& key) const override { return values.HasKey(key); }
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const override {
        return values.GetInt(key, defaultValue);
    }
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const override {
        return values.GetFloat(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { values.SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override {
        if (IsStorable(key, value)) values.SetFloat(key, value);
    }
    // Memory is all there is to keep the values in.
    void Commit() override { values.Saved(); }

private:
    PrefsCache values;
};
