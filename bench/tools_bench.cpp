// The performance calculator and Default All, each beside the physical floor
// of the same work: copying the 22 list rows into the store.
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/Module.h"
#include "veltrano/tools/PerformanceCalculator.h"

#include <benchmark/benchmark.h>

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
