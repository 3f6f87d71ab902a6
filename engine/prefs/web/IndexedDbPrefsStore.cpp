// IndexedDB preferences: loaded from what the page read, written back one transaction a commit.
#include "engine/prefs/web/IndexedDbPrefsStore.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/prefs/StoredValue.h"

extern "C" {
// IndexedDbPrefs.js
int dd_prefs_count();
// The record at `index`: its storage (a StoredValue::Storage, or -1 for a key that is not text)
// and its parts; the strings are malloc'ed and the caller frees them.
int dd_prefs_record(int index, char** key, char** type, char** text, double* number);
// A double holds every int and every float exactly, so one signature carries both kinds and
// isFloat tells them apart.
void dd_prefs_put(const char* key, int isFloat, double value);
void dd_prefs_commit();
// malloc'ed, or null while saving works.
char* dd_prefs_problem();
int dd_prefs_unsaved();
}

namespace {
// Takes ownership of a malloc'ed string: the pointer is dead afterwards. Null gives an empty
// string, and free accepts null.
std::string Take(char* s) {
    std::string out = s ? s : "";
    std::free(s);
    return out;
}
}  // namespace

std::unique_ptr<IndexedDbPrefsStore> IndexedDbPrefsStore::Open() {
    std::unique_ptr<IndexedDbPrefsStore> store(new IndexedDbPrefsStore());
    store->Load();
    return store;
}

void IndexedDbPrefsStore::Load() {
    const int count = dd_prefs_count();
    for (int i = 0; i < count; ++i) {
        char* k = nullptr;
        char* t = nullptr;
        char* x = nullptr;
        double number = 0.0;
        const int storage = dd_prefs_record(i, &k, &t, &x, &number);
        const std::string key = Take(k), type = Take(t), text = Take(x);
        if (storage < 0) {
            Log::Warning(std::string(WHERE) + ": skipped a record whose key is not text");
            continue;
        }
        StoredValue value;
        std::string why;
        const auto kind = static_cast<StoredValue::Storage>(storage);
        const long long integer = kind == StoredValue::Storage::Integer ? static_cast<long long>(number) : 0;
        if (!StoredValue::Read(kind, integer, number, text, type, value, why)) {
            Log::Warning(StoredValue::Absent(WHERE, key, why));
            continue;
        }
        values.Load(key, std::move(value));
        ++loadedCount;
    }
}

void IndexedDbPrefsStore::Commit() {
    if (values.Changed().empty()) {
        lastCommitMs = 0.0;
        return;
    }
    const double start = emscripten_get_now();
    // The page keeps what it was handed until its transaction completes, and sends a refused
    // one again with the next commit.
    for (const PrefsCache::Node* node : values.Changed()) {
        const PrefsCache::Entry& e = node->second;
        dd_prefs_put(node->first.c_str(), e.isFloat ? 1 : 0,
                     e.isFloat ? static_cast<double>(e.floatValue) : static_cast<double>(e.intValue));
    }
    values.Saved();
    dd_prefs_commit();
    lastCommitMs = emscripten_get_now() - start;
    commits += 1.0;
    meanCommitMs += (lastCommitMs - meanCommitMs) / commits;
}

std::string IndexedDbPrefsStore::SaveProblem() const { return Take(dd_prefs_problem()); }

std::size_t IndexedDbPrefsStore::Unsaved() const {
    return values.Changed().size() + static_cast<std::size_t>(dd_prefs_unsaved());
}
