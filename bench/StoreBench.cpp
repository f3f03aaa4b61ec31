// Cost of one integer write to the durable store, 10,000 writes per run over 64 keys (about
// the number the game keeps), in a fresh temp folder. Baselines in the same run: the
// in-memory store, and raw SQLite doing the same INSERT OR REPLACE with the same pragmas
// (and with synchronous=FULL, the fsync-per-write mode the store does not use). Time is
// per write; allocs/write counts operator new only (SQLite's own malloc is not counted).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "support/AllocCounter.h"

using namespace blob;

namespace {

constexpr int WRITES = 10000;
constexpr int KEYS = 64;

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blobmerge-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File() const { return (m_path / "store.sqlite3").string(); }

private:
    std::filesystem::path m_path;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < KEYS; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

template <class Write> void RunWrites(benchmark::State& state, Write write) {
    const auto keys = Keys();
    for (int i = 0; i < KEYS; ++i) write(keys[i], 0);  // rows exist: each write replaces one
    int n = 0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        write(keys[n % KEYS], n);
        ++n;
    }
    state.counters["allocs/write"] = double(bench::AllocationCount() - before) / double(state.iterations());
}

void BM_SqliteStore_SetInt(benchmark::State& state) {
    ScratchDir dir;
    auto store = SqliteStore::Open(dir.File()).store;
    if (!store) return state.SkipWithError("cannot open the store");
    RunWrites(state, [&](const std::string& key, int v) { store->SetInt(key, v); });
    if (store->FailedWrites() != 0) state.SkipWithError("writes failed");
}

void BM_Baseline_MemoryStore_SetInt(benchmark::State& state) {
    MemoryStore store;
    RunWrites(state, [&](const std::string& key, int v) { store.SetInt(key, v); });
}

// Raw SQLite: one prepared statement, bound parameters, same table shape and pragmas.
void BM_Baseline_RawSqlite_InsertOrReplace(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.File().c_str(), &db);
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + (full ? "FULL" : "NORMAL") +
                              "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert, nullptr);
    bool ok = true;
    RunWrites(state, [&](const std::string& key, int v) {
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, v);
        ok &= sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
    if (!ok) state.SkipWithError("writes failed");
}

void BM_SqliteStore_GetInt(benchmark::State& state) {
    ScratchDir dir;
    auto store = SqliteStore::Open(dir.File()).store;
    if (!store) return state.SkipWithError("cannot open the store");
    const auto keys = Keys();
    for (int i = 0; i < KEYS; ++i) store->SetInt(keys[i], i);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[n++ % KEYS]));
}

void BM_Baseline_MemoryStore_GetInt(benchmark::State& state) {
    MemoryStore store;
    const auto keys = Keys();
    for (int i = 0; i < KEYS; ++i) store.SetInt(keys[i], i);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[n++ % KEYS]));
}

}  // namespace

BENCHMARK(BM_SqliteStore_SetInt)->Iterations(WRITES)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_MemoryStore_SetInt)->Iterations(WRITES)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_RawSqlite_InsertOrReplace)->Arg(0)->Iterations(WRITES)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
// An fsync per write: one run is enough to show the order of magnitude.
BENCHMARK(BM_Baseline_RawSqlite_InsertOrReplace)->Arg(1)->Iterations(WRITES)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteStore_GetInt);
BENCHMARK(BM_Baseline_MemoryStore_GetInt);

BENCHMARK_MAIN();
