// Cost of the preferences on the frame path: a set of a key the save already holds (what every
// strike and every purchase does) and the end-of-frame commit to a real SQLite file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {
constexpr int KEY_COUNT = 64;  // about what a full game saves

// A save file of its own under /tmp, removed when the benchmark ends.
class BenchSave {
public:
    BenchSave() : dir("/tmp/deepdig-prefs-bench-" + std::to_string(getpid())) {
        std::filesystem::remove_all(dir);
        auto store = SqlitePrefsStore::Open(dir / "save.db");
        for (const std::string& k : Keys()) store->SetInt(k, 1);
        store->Commit();
        Preferences::Use(std::move(store));
    }
    ~BenchSave() {
        Preferences::UseMemory();
        std::filesystem::remove_all(dir);
    }
    BenchSave(const BenchSave&) = delete;
    BenchSave& operator=(const BenchSave&) = delete;

    static const std::vector<std::string>& Keys() {
        static const std::vector<std::string> keys = [] {
            std::vector<std::string> k = {"PLAYER_BALANCE_MAG", "PLAYER_BALANCE_COEFF", "PLAYER_LEVEL",
                                          "PLAYER_XP",          "LAST_DUG_LAYER",       "LAST_SURFACE_LAYER"};
            for (int i = 0; static_cast<int>(k.size()) < KEY_COUNT; ++i) {
                k.push_back("CURRENT_MINER_LEVEL_" + std::to_string(i));
                k.push_back("CURRENT_MINER_XP_" + std::to_string(i));
                k.push_back("CURRENT_FARMABLE_PROGRESS_" + std::to_string(i));
            }
            k.resize(KEY_COUNT);
            return k;
        }();
        return keys;
    }

private:
    std::filesystem::path dir;
};

// Sets of keys already pending in this frame: the common case, several sets per key per frame.
void BM_SqliteSetIntPending(benchmark::State& state) {
    BenchSave save;
    const auto& keys = BenchSave::Keys();
    int i = 0;
    for (auto _ : state) {
        Preferences::SetInt(keys[i & (KEY_COUNT - 1)], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetIntPending);

void BM_SqliteSetFloatPending(benchmark::State& state) {
    BenchSave save;
    const auto& keys = BenchSave::Keys();
    int i = 0;
    for (auto _ : state) {
        Preferences::SetFloat(keys[i & (KEY_COUNT - 1)], static_cast<float>(i) * 0.5f);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetFloatPending);

// The first set of each key after a commit, which also queues the key for the next commit.
// The commit between rounds is not timed.
void BM_SqliteSetIntFirstSinceCommit(benchmark::State& state) {
    BenchSave save;
    const auto& keys = BenchSave::Keys();
    int i = 0;
    for (auto _ : state) {
        const int k = i & (KEY_COUNT - 1);
        Preferences::SetInt(keys[k], i);
        ++i;
        if (k == KEY_COUNT - 1) {
            state.PauseTiming();
            Preferences::Flush();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetIntFirstSinceCommit);

// The memory store, for scale.
void BM_MemorySetIntExisting(benchmark::State& state) {
    MemoryPrefsStore store;
    const auto& keys = BenchSave::Keys();
    for (const auto& k : keys) store.SetInt(k, 1);
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[i & (KEY_COUNT - 1)], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemorySetIntExisting);

// One frame's commit of N changed keys (mixed int and float) to the file. The mean includes
// SQLite's automatic WAL checkpoints, which fall on about one commit in several hundred.
void BM_SqliteCommit(benchmark::State& state) {
    BenchSave save;
    const auto& keys = BenchSave::Keys();
    const int changed = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < changed; ++k) {
            const std::string& key = keys[(round * changed + k) & (KEY_COUNT - 1)];
            if (k % 3 == 1)
                Preferences::SetFloat(key, static_cast<float>(round) + 0.25f);
            else
                Preferences::SetInt(key, round);
        }
        Preferences::Flush();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_SqliteCommit)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
