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

BENCHMARK(BM_Floor_ReadExeAndSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyAll)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
