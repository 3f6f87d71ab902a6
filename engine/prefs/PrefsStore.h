// The key-value store behind Preferences. Values are typed per key: reading a key as the
// other type gives the default, like the phone stores this stands for.
#pragma once
#include <cstddef>
#include <string>

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
    [[nodiscard]] virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    [[nodiscard]] virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // A NaN is refused (warning, the key keeps its previous value) by every backend: SQLite
    // cannot store one, and a NaN saved over a good value would only carry a bug into the save.
    // Infinities are kept.
    virtual void SetFloat(const std::string& key, float value) = 0;
    // Makes every change since the last commit durable, all or nothing. Called at the end of
    // each frame and at exit.
    virtual void Commit() {}
    // Why changes are not reaching the save right now ("" while they are, and always for a
    // backend with nothing to write).
    [[nodiscard]] virtual std::string SaveProblem() const { return {}; }
    // How many changed keys are not saved yet (after Commit: those the save refused).
    [[nodiscard]] virtual std::size_t Unsaved() const { return 0; }
    // Real seconds of play since the last call, once per frame (for timed backups).
    virtual void Tick(double /*seconds*/) {}

protected:
    // False (and a warning) for a value no backend keeps; SetFloat implementations call it first.
    [[nodiscard]] static bool IsStorable(const std::string& key, float value);
};
