// The browser's save: preferences kept in IndexedDB (database "deepdig", object store
// "prefs", one record {type: "int" | "float", value: number} per key). The page reads the whole
// store before the game starts (IndexedDbPrefs.js); every Commit() writes the keys changed since
// the last one in one readwrite transaction, so a frame's changes land whole or not at all and
// a transaction that completed survives a killed browser.
//
// What was read is checked per value like the save file's rows (StoredValue): a number of
// either kind or numeric text is converted, rounded or clamped with a note; anything else
// counts as absent, with a warning naming the key; a record whose key is not text is skipped
// with a warning. The rest of the store is kept.
//
// A transaction the browser refuses (quota, a closed database) keeps its keys pending: they go
// out again with the next commit, and SaveProblem() says why until one completes. Without
// IndexedDB at all (a locked-down browser) the game plays on from memory and SaveProblem() says
// so.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/prefs/CachedPrefsStore.h"

class IndexedDbPrefsStore : public CachedPrefsStore {
public:
    // Takes over what the page read; never throws.
    [[nodiscard]] static std::unique_ptr<IndexedDbPrefsStore> Open();

    // How the log names this save.
    static constexpr const char* WHERE = "browser save (IndexedDB deepdig/prefs)";

    void Commit() override;
    [[nodiscard]] std::string SaveProblem() const override;
    [[nodiscard]] std::size_t Unsaved() const override;

    // Records read at start (after skipping those whose key is not text).
    [[nodiscard]] std::size_t LoadedCount() const { return loadedCount; }
    // Milliseconds the last commit took to hand its keys over (0 when it had none), and the
    // mean over the commits that had some.
    [[nodiscard]] double LastCommitMs() const { return lastCommitMs; }
    [[nodiscard]] double MeanCommitMs() const { return meanCommitMs; }

private:
    IndexedDbPrefsStore() : CachedPrefsStore(WHERE) {}
    void Load();

    std::size_t loadedCount = 0;
    double lastCommitMs = 0.0;
    double meanCommitMs = 0.0;
    double commits = 0.0;
};
