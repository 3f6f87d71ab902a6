// A memory preferences store that writes every read and write into a journal, each write
// followed by whatever the test's probe says about the game at that moment: so a test can
// check what was already changed when a value was saved, and what came after.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"

class RecordingPrefsStore : public MemoryPrefsStore {
public:
    explicit RecordingPrefsStore(std::vector<std::string>& journal) : journal(journal) {}

    // Appended to every write entry; empty by default.
    std::function<std::string()> probe;
    bool recordReads = false;

    [[nodiscard]] bool HasKey(const std::string& key) const override {
        Read("has " + key);
        return MemoryPrefsStore::HasKey(key);
    }
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const override {
        Read("get " + key);
        return MemoryPrefsStore::GetInt(key, defaultValue);
    }
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const override {
        Read("get " + key);
        return MemoryPrefsStore::GetFloat(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override {
        MemoryPrefsStore::SetInt(key, value);
        Write(key + "=" + std::to_string(value));
    }
    void SetFloat(const std::string& key, float value) override {
        MemoryPrefsStore::SetFloat(key, value);
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        Write(key + "=" + text);
    }

private:
    void Read(const std::string& entry) const {
        if (recordReads) journal.push_back(entry);
    }
    void Write(const std::string& entry) {
        journal.push_back("set " + entry + (probe ? " " + probe() : std::string()));
    }

    std::vector<std::string>& journal;
};
