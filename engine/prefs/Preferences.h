// The game's preferences store: a process-wide facade over the current backend (memory
// until the app installs another). Sets change memory at once; Flush() commits them.
#pragma once
#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.h"

class Preferences {
public:
    [[nodiscard]] static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    // Commits every key set since the last flush in one transaction.
    static void Flush() { Store().Commit(); }
    // Real seconds of play since the last call (PreferencesSystem, once per frame).
    static void Tick(double seconds) { Store().Tick(seconds); }
    // Why progress is not being saved right now; "" while it is.
    [[nodiscard]] static std::string SaveProblem() { return Store().SaveProblem(); }

    // Installs a backend; the previous one is committed and dropped.
    static void Use(std::unique_ptr<PrefsStore> store);
    // Installs a fresh memory store (tests, --no-save).
    static void UseMemory();
    [[nodiscard]] static PrefsStore& Store();
};
