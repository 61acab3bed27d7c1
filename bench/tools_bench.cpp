// The performance calculator and Default All, each beside the physical floor
// of the same work: copying the 22 list rows into the store, and writing the
// store entries each one changes raw (the new values assigned straight into
// the entries, without lookup, notification or rule).
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/Module.h"
#include "veltrano/tools/PerformanceCalculator.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>

namespace {

using namespace vt;

GameTables seasonTables() {
    GameTables t;
    for (int d = 0; d < kDrivers; ++d) {
        const auto& v = defaults2001::kDriverData[d];
        t.DriverNames[d] = defaults2001::kDriverNames[d];
        t.Abilities[d] = {static_cast<std::uint16_t>(v.ability), static_cast<std::uint16_t>(v.ability)};
    }
    for (int i = 0; i < kTeams; ++i) {
        t.QualifyingPower[i] = static_cast<std::uint16_t>(defaults2001::kTeamData[i].qualifyingBhp + 32817);
        t.RacePower[i] = static_cast<std::uint16_t>(defaults2001::kTeamData[i].raceBhp + 32817);
    }
    return t;
}

struct BenchEditor {
    MemorySettings settings;
    MemoryMachineKey machineKey;
    ScriptedDialogs dialogs;
    Editor ed{settings, machineKey, dialogs};
    BenchEditor() {
        registerTools(ed);
        ed.tables = seasonTables();
        // The fields as an import leaves them.
        for (int t = 0; t < kTeams; ++t)
            for (const char* f : {"LMDPQ", "LMDPR", "LMDFA"}) ed.store.setText(key(f, t), "800", false);
        for (int d = 0; d < kDrivers; ++d)
            for (const char* f : {"LMDNB", "LMDQA", "LMDQV", "LMDRA", "LMDRV"}) ed.store.setText(key(f, d), "1", false);
        ed.state.LiveUpdates = 1;
    }
};

void BM_PerformanceRows(benchmark::State& state) {
    GameTables t = seasonTables();
    for (auto _ : state) benchmark::DoNotOptimize(performanceRows(t, 10.3391f, 1));
}
BENCHMARK(BM_PerformanceRows);

void BM_PerfCalcIntoStore(benchmark::State& state) {
    BenchEditor b;
    for (auto _ : state) perfCalc(b.ed);
}
BENCHMARK(BM_PerfCalcIntoStore);

// Floor: the rows the list shows, copied into the store.
void BM_FloorRowsIntoStore(benchmark::State& state) {
    BenchEditor b;
    auto rows = performanceRows(b.ed.tables, 10.3391f, 1);
    for (auto _ : state) b.ed.store.setItems("LMDPerflist", rows);
}
BENCHMARK(BM_FloorRowsIntoStore);

// The entries that one run of f changes (one per change notification), as
// positions in the store's entry table with their values after the run.
std::vector<std::pair<std::size_t, Entry>> changesOf(BenchEditor& b, const std::function<void()>& f) {
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < b.ed.store.entries().size(); ++i) position[b.ed.store.entries()[i].name] = i;
    std::vector<std::string> changed;
    int id = b.ed.store.subscribe([&](const Change& c) { changed.push_back(c.key); });
    f();
    b.ed.store.unsubscribe(id);
    std::vector<std::pair<std::size_t, Entry>> out;
    for (const std::string& k : changed) out.emplace_back(position.at(k), b.ed.store.entry(k));
    return out;
}

void writeRaw(benchmark::State& state, const std::vector<std::pair<std::size_t, Entry>>& changes,
              std::vector<Entry>& entries) {
    for (auto _ : state) {
        for (const auto& [i, e] : changes) entries[i] = e;
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = static_cast<double>(changes.size());
}

// Floor of the calculator: its store entries written raw.
void BM_FloorPerfCalcEntriesRaw(benchmark::State& state) {
    BenchEditor b;
    auto changes = changesOf(b, [&] { perfCalc(b.ed); });
    std::vector<Entry> entries = b.ed.store.entries();
    writeRaw(state, changes, entries);
}
BENCHMARK(BM_FloorPerfCalcEntriesRaw);

// Floor of Default All: the store entries one Default All changes, written raw.
void BM_FloorDefaultAllEntriesRaw(benchmark::State& state) {
    BenchEditor b;
    b.ed.call("DefaultAll");
    for (int d = 0; d < kDrivers; ++d) b.ed.store.setText(key("LMDQA", d), "1", false);
    auto changes = changesOf(b, [&] { b.ed.call("DefaultAll"); });
    std::vector<Entry> entries = b.ed.store.entries();
    writeRaw(state, changes, entries);
}
BENCHMARK(BM_FloorDefaultAllEntriesRaw);

// Default All alternating with a change of every driver's ability, so that
// every field's rule runs each time.
void BM_DefaultAll(benchmark::State& state) {
    BenchEditor b;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int d = 0; d < kDrivers; ++d) b.ed.store.setText(key("LMDQA", d), std::to_string(round), false);
        state.ResumeTiming();
        b.ed.call("DefaultAll");
    }
}
BENCHMARK(BM_DefaultAll);

} // namespace

BENCHMARK_MAIN();
