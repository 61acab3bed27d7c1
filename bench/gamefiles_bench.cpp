// The game data files on the generated demo installation: Import All and
// Apply All of the executable tables, tyre brands, saved-state file,
// performance table and team images, beside the floor of the same work (a
// plain read of GP4.exe and f1gstate.sav into memory) in the same run.
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace vt;

// The demo installation and an editor on it, made once per run.
struct Demo {
    std::filesystem::path dir;
    MemorySettings settings;
    MemoryMachineKey machineKey;
    ScriptedDialogs dialogs;
    std::unique_ptr<Editor> ed;
    Demo() {
        dir = std::filesystem::temp_directory_path() / ("veltrano-gamefiles-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writeDemoGameFiles(dir.string(), 'A');
        ed = std::make_unique<Editor>(settings, machineKey, dialogs);
        registerCoreCommands(*ed);
        registerGamefiles(*ed);
        useGameForThisRun(*ed, dir.string());
        if (!ed->runCommand("Import")) throw Error("Import failed: " + dialogs.messages.back());
    }
    ~Demo() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string file(const char* name) const { return (dir / name).string(); }
};

Demo& demo() {
    static Demo d;
    return d;
}

void BM_Floor_ReadExeAndSave(benchmark::State& state) {
    Demo& d = demo();
    std::string exe = d.file("GP4.exe"), sav = d.file("f1gstate.sav");
    for (auto _ : state) {
        Bytes a = readFile(exe);
        Bytes b = readFile(sav);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}

void BM_ImportAll(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state) {
        if (!d.ed->runCommand("Import")) state.SkipWithError("import failed");
    }
}

void BM_ApplyAll(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state) {
        if (!d.ed->runCommand("ExportClick")) state.SkipWithError("apply failed");
    }
}

// Apply All with a changed value each time, so that both files are really
// written: each new file prepared beside the old, flushed, committed with
// the journal, renamed in place.
void BM_ApplyAll_Transaction(benchmark::State& state) {
    Demo& d = demo();
    int k = 0;
    for (auto _ : state) {
        d.ed->store.setText("LMDDN0", (++k % 2) ? "Bench A" : "Bench B");
        d.ed->store.setText("LMDQA0", (k % 2) ? "71" : "72");
        if (!d.ed->runCommand("ExportClick")) state.SkipWithError("apply failed");
    }
}

// Its floor: both files read and written whole, each with the same safe
// write (a new file beside, flushed, renamed).
void BM_Floor_WriteExeAndSaveSynced(benchmark::State& state) {
    Demo& d = demo();
    std::string exe = d.file("GP4.exe"), sav = d.file("f1gstate.sav");
    std::string exeOut = d.file("floor.exe"), savOut = d.file("floor.sav");
    for (auto _ : state) {
        writeFileAtomic(exeOut, readFile(exe));
        writeFileAtomic(savOut, readFile(sav));
    }
}

BENCHMARK(BM_Floor_ReadExeAndSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyAll_Transaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_WriteExeAndSaveSynced)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
