// The values of a preferences backend, held in memory: typed reads and sets, the values read
// back from a save, and the list of keys changed since the last save.
//
// A key set in this run is typed: reading it as the other kind gives the default. A value read
// from a save (Load) answers a read of either kind with its number, converted as StoredValue
// worked it out; the first read whose conversion changed or reinterpreted the value logs the
// note once, naming the save. Setting such a key types it like any other.
//
// The changed list holds each key once however often it is set, in the order first set, until
// Saved() empties it. Its nodes point into the map, whose nodes never move on rehashing.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class StoredValue;

class PrefsCache {
public:
    struct Entry {
        bool isFloat = false;
        bool dirty = false;
        // Read from the save: either kind of read gets the number, converted.
        bool loaded = false;
        mutable bool noted = false;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string intNote;    // why intValue differs from the stored value, if it does
        std::string floatNote;  // the same for floatValue
    };
    using Map = std::unordered_map<std::string, Entry>;
    using Node = Map::value_type;

    // `where` names the save in the notes ("save file PATH").
    explicit PrefsCache(std::string where = {});

    [[nodiscard]] bool HasKey(const std::string& key) const { return values.find(key) != values.end(); }
    [[nodiscard]] bool Empty() const { return values.empty(); }
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const;
    // Sets touch memory only; a key that already exists costs one hash lookup, no allocation.
    // The caller refuses what it cannot store (PrefsStore::IsStorable) before setting.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    // Takes a value read from the save; it is not a change.
    void Load(const std::string& key, StoredValue value);

    // The keys changed since the last Saved(), each once.
    [[nodiscard]] const std::vector<Node*>& Changed() const { return dirty; }
    // Everything changed is saved now.
    void Saved();

private:
    Entry& Touch(const std::string& key);
    void Note(const std::string& key, const Entry& entry, const std::string& note) const;

    std::string where;
    Map values;
    std::vector<Node*> dirty;
};
