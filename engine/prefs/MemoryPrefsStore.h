// Preferences kept in memory only: tests and --no-save.
#pragma once
#include <string>

#include "engine/prefs/CachedPrefsStore.h"

class MemoryPrefsStore : public CachedPrefsStore {
public:
    // Memory is all there is to keep the values in.
    void Commit() override { values.Saved(); }
};
