// The editor's own files: a whole team file built and loaded, a text
// performance file built and read, each beside the physical floor of the
// same work (a plain read of the file, a copy of its lines).
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/editorfiles/PerformanceFile.h"
#include "veltrano/editorfiles/SaveSelection.h"
#include "veltrano/editorfiles/TeamFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace vt;

// An in-memory editor with only the editorfiles commands, filled so that team and performance
// files carry data. Each benchmark builds its own, and the destructor removes the temp folder.
struct BenchEditor {
    MemorySettings settings;
    MemoryMachineKey machineKey;
    ScriptedDialogs dialogs;
    Editor ed{settings, machineKey, dialogs};
    // The folder has a fixed name under the temp directory, so every benchmark in a run writes
    // there and each destructor removes it whole.
    std::string dir = (std::filesystem::temp_directory_path() / "veltrano-bench-editorfiles").string();
    BenchEditor() {
        registerEditorfiles(ed);
        std::filesystem::create_directories(dir);
        auto& s = ed.store;
        // The loop walks a copy of the entries, not the live table that setText writes to, and
        // gives every empty text field the value "1".
        for (const auto& e : std::vector<Entry>(s.entries()))
            if (e.kind == Kind::Text && e.text.empty()) s.setText(e.name, "1", false);
        // For each base n, the keys n, n+10 up to n+90 are set to "12" where they exist; n=5
        // touches key("LMDEdit", 5), key("LMDEdit", 15) and so on up to key("LMDEdit", 95).
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 105, 106})
            for (int k = 0; k < 10; ++k)
                if (s.has(key("LMDEdit", n + 10 * k))) s.setText(key("LMDEdit", n + 10 * k), "12", false);
        // Team slots alternate between index 0 and 1 by parity, so both items appear in the data.
        for (int t = 0; t < kTeams; ++t) {
            s.setItems(key("lmdSlot", t), {"Ferrari", "McLaren"});
            s.setIndex(key("lmdSlot", t), t % 2, false);
        }
        // SaveSelectAll is set before the save form's show handler runs, so that the form starts
        // with every section chosen.
        ed.state.SaveSelectAll = true;
        ed.runCommand("TFormSave.FormShow");
        ed.state.LiveUpdates = 1;
    }
    ~BenchEditor() {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string file(const char* name) const { return dir + "/" + name; }
};

void BM_BuildTeamFile(benchmark::State& state) {
    BenchEditor b;
    // The masks are computed once outside the loop, so only the building is timed.
    SaveSelection all = computeSaveMasks(b.ed.store);
    for (auto _ : state) benchmark::DoNotOptimize(buildTeamFile(b.ed, all));
}
BENCHMARK(BM_BuildTeamFile);

void BM_LoadTeamFile(benchmark::State& state) {
    BenchEditor b;
    std::string p = b.file("all.car");
    // The file is written once before the loop; each iteration reads the same file back into the
    // editor.
    writeFileAtomic(p, buildTeamFile(b.ed, computeSaveMasks(b.ed.store)));
    for (auto _ : state) readTeamFile(b.ed, p);
}
BENCHMARK(BM_LoadTeamFile);

// Floor: reading the same file.
void BM_FloorReadTeamFile(benchmark::State& state) {
    BenchEditor b;
    std::string p = b.file("floor.car");
    writeFileAtomic(p, buildTeamFile(b.ed, computeSaveMasks(b.ed.store)));
    for (auto _ : state) benchmark::DoNotOptimize(readFile(p));
}
BENCHMARK(BM_FloorReadTeamFile);

void BM_TextPerformanceFile(benchmark::State& state) {
    BenchEditor b;
    // The tables are filled from the store first, because textPerformanceFile reads ed.tables and
    // not the store.
    performanceToTables(b.ed);
    auto flags = michelinFlags(b.ed.store);
    for (auto _ : state) benchmark::DoNotOptimize(textPerformanceFile(b.ed.tables, flags));
}
BENCHMARK(BM_TextPerformanceFile);

void BM_ReadTextPerformanceFile(benchmark::State& state) {
    BenchEditor b;
    performanceToTables(b.ed);
    auto lines = splitLines(textPerformanceFile(b.ed.tables, michelinFlags(b.ed.store)));
    // The lines are split once outside the loop, so only the parsing is timed.
    for (auto _ : state) benchmark::DoNotOptimize(readTextPerformanceFile(b.ed, "perf.txt", lines));
}
BENCHMARK(BM_ReadTextPerformanceFile);

// Floor: copying the file's lines.
void BM_FloorCopyPerformanceLines(benchmark::State& state) {
    BenchEditor b;
    performanceToTables(b.ed);
    auto lines = splitLines(textPerformanceFile(b.ed.tables, michelinFlags(b.ed.store)));
    // Each iteration builds a fresh copy of the lines, the floor for reading them.
    for (auto _ : state) benchmark::DoNotOptimize(std::vector<std::string>(lines));
}
BENCHMARK(BM_FloorCopyPerformanceLines);

} // namespace

BENCHMARK_MAIN();
