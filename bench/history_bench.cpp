// The cost of one undo step over the whole editing state of an imported
// installation: taking the snapshots around a gesture and comparing them,
// beside a plain copy of the store's entries (the floor).
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/History.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/Module.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Imported {
    std::string dir;
    vt::MemorySettings settings;
    vt::MemoryMachineKey key;
    vt::ScriptedDialogs dialogs;
    vt::Editor ed{settings, key, dialogs};
    Imported() {
        dir = (std::filesystem::temp_directory_path() / "veltrano-history-bench").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        vt::writeDemoGameFiles(dir, 'A');
        vt::writeDemoCarsWad(dir, false);
        vt::registerCoreCommands(ed);
        vt::registerGamefiles(ed);
        vt::registerWad(ed);
        vt::registerTools(ed);
        vt::registerEditorfiles(ed);
        vt::useGameForThisRun(ed, dir);
        ed.runCommand("Import");
    }
    ~Imported() { std::filesystem::remove_all(dir); }
};

Imported& imported() {
    static Imported i;
    return i;
}

// One step of a typed edit: snapshot before, the edit, snapshot after, the
// comparison, and the step kept in the history.
void BM_UndoStepOfAnEdit(benchmark::State& state) {
    auto& ed = imported().ed;
    int n = 0;
    for (auto _ : state) {
        ed.gesture("edit of LMDEdit14", "", [&] { ed.store.setText("LMDEdit14", std::to_string(n++ % 100)); });
        if (n % 64 == 0) ed.history.clear();
    }
}
BENCHMARK(BM_UndoStepOfAnEdit)->Unit(benchmark::kMicrosecond);

void BM_UndoThenRedo(benchmark::State& state) {
    auto& ed = imported().ed;
    // The benchmark function runs several times: each run makes its own step.
    static int run = 0;
    ed.history.clear();
    ed.gesture("edit of LMDEdit14", "", [&] { ed.store.setText("LMDEdit14", std::to_string(4000 + run++)); });
    if (!ed.history.canUndo()) state.SkipWithError("no step recorded");
    for (auto _ : state) {
        ed.history.undo();
        ed.history.redo();
    }
}
BENCHMARK(BM_UndoThenRedo)->Unit(benchmark::kMicrosecond);

// The floor: copying the store's entries once.
void BM_CopyStoreEntries(benchmark::State& state) {
    auto& ed = imported().ed;
    for (auto _ : state) {
        auto copy = ed.store.entries();
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyStoreEntries)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
