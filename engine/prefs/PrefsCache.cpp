// The in-memory values every preferences backend keeps.
#include "engine/prefs/PrefsCache.h"

#include <utility>

#include "engine/prefs/StoredValue.h"

// Answers typed reads from a hash map and queues changed entries for the next commit. Load fills
// entries without queueing them, while both setters go through Touch, which queues the entry and
// ends its loaded state. The dirty flag and the dirty list must change together, because the flag
// alone decides whether a key gets queued.
PrefsCache::PrefsCache(std::string where) : where(std::move(where)) { dirty.reserve(64); }

void PrefsCache::Note(const std::string& key, const Entry& entry, const std::string& note) const {
    // One flag serves both kinds of read: once an int read has logged its note, a float read of
    // that key stays silent.
    if (note.empty() || entry.noted) return;
    entry.noted = true;
    StoredValue::Report(where, key, note);
}

int PrefsCache::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const Entry& e = it->second;
    if (e.loaded) {
        Note(key, e, e.intNote);
        return e.intValue;
    }
    // After SetFloat(key, 2.5f), GetInt(key, 7) gives 7, not 2.
    return e.isFloat ? defaultValue : e.intValue;
}

float PrefsCache::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const Entry& e = it->second;
    if (e.loaded) {
        Note(key, e, e.floatNote);
        return e.floatValue;
    }
    return e.isFloat ? e.floatValue : defaultValue;
}

PrefsCache::Entry& PrefsCache::Touch(const std::string& key) {
    auto it = values.try_emplace(key).first;
    if (!it->second.dirty) {
        dirty.push_back(&*it);
        it->second.dirty = true;
    }
    // Set in this run: typed from now on, like any key the game writes.
    it->second.loaded = false;
    return it->second;
}

void PrefsCache::SetInt(const std::string& key, int value) {
    Entry& e = Touch(key);
    e.isFloat = false;
    e.intValue = value;
}

void PrefsCache::SetFloat(const std::string& key, float value) {
    Entry& e = Touch(key);
    e.isFloat = true;
    e.floatValue = value;
}

void PrefsCache::Load(const std::string& key, StoredValue value) {
    // Assigned field by field: an entry already on the changed list stays on it exactly once.
    Entry& e = values[key];
    e.loaded = true;
    e.noted = false;
    e.isFloat = value.isFloat;
    e.intValue = value.intValue;
    e.floatValue = value.floatValue;
    e.intNote = std::move(value.intNote);
    e.floatNote = std::move(value.floatNote);
}

void PrefsCache::Saved() {
    // Flags are cleared while the list can still reach them; one left set would keep later changes
    // to that key from being queued.
    for (Node* node : dirty) node->second.dirty = false;
    dirty.clear();
}
