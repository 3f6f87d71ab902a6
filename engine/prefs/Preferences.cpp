/*
 * Owns the single current store, which starts as a memory store and is swapped by Use.
 */
#include "engine/prefs/Preferences.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}
}  // namespace

void Preferences::Use(std::unique_ptr<PrefsStore> store) {
    // Commit first: the assignment below destroys the old store.
    if (Current()) Current()->Commit();
    // Null becomes a memory store, so Store() can dereference unchecked.
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

void Preferences::UseMemory() { Use(std::make_unique<MemoryPrefsStore>()); }

PrefsStore& Preferences::Store() { return *Current(); }
