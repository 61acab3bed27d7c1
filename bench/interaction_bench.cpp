// Whole interactions as the window runs them, on the generated demo
// installation after Import All: each goes through the command path (a typed
// value as one gesture, a button or menu item as its command), records its
// undo step, and brings the preview's state up to date with a redraw asked
// for (the frame itself is drawn later, in its own paint event; preview_bench
// times it). Goal: each at most a tenth of a 60 Hz frame, 1.67 ms of CPU.
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/core/StepNames.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/editorfiles/SaveSelection.h"
#include "veltrano/editorfiles/TeamFile.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/Module.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace vt;

// The window's side of a redraw request: it only schedules a paint.
struct PaintRequests : ViewHost {
    long requested = 0;
    void requestRedraw() override { ++requested; }
};

struct Installation {
    std::string dir;
    MemorySettings settings;
    MemoryMachineKey machineKey;
    ScriptedDialogs dialogs;
    PaintRequests view;
    Editor ed{settings, machineKey, dialogs};
    explicit Installation(const char* name) {
        dir = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writeDemoGameFiles(dir, 'A');
        writeDemoCarsWad(dir, false);
        registerCoreCommands(ed);
        registerGamefiles(ed);
        registerWad(ed);
        registerTools(ed);
        registerEditorfiles(ed);
        useGameForThisRun(ed, dir);
        ed.view = &view;
        if (!ed.runCommand("Import")) throw std::runtime_error("Import All failed on the demo installation");
    }
    ~Installation() {
        ed.view = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A value typed into a field, as the window's edit field sends it.
    void type(const std::string& key, const std::string& text) {
        ed.gesture(typingStepName(key), "type:" + key, [&] { ed.store.setText(key, text); });
    }
    void command(const char* name) {
        if (!ed.runCommand(name)) throw std::runtime_error(std::string(name) + " failed");
    }
};

// Every step holds two snapshots of the whole state: the history is emptied
// now and then, outside the timing, so that memory stays bounded.
void trimHistory(benchmark::State& state, Installation& in, long n) {
    if (n % 32 != 31) return;
    state.PauseTiming();
    in.ed.history.clear();
    state.ResumeTiming();
}

// A typed camera value; every other keystroke goes to a second field, so
// that each one is an undo step of its own rather than merged into the last.
void BM_Interaction_TypeValue(benchmark::State& state) {
    Installation in("veltrano-bench-type");
    long n = 0;
    for (auto _ : state) {
        in.type(n % 2 ? "LMDEdit24" : "LMDEdit14", std::to_string(100 + n % 50));
        trimHistory(state, in, n++);
    }
}
BENCHMARK(BM_Interaction_TypeValue)->Unit(benchmark::kMicrosecond);

// Default All with every driver's ability changed before each run (not
// timed), so that the rules of the fields it resets all run.
void BM_Interaction_DefaultAll(benchmark::State& state) {
    Installation in("veltrano-bench-defaults");
    long round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int d = 0; d < kDrivers; ++d) in.ed.store.setText(key("LMDQA", d), std::to_string(round % 90), false);
        state.ResumeTiming();
        in.command("DefaultAll");
        trimHistory(state, in, round);
    }
}
BENCHMARK(BM_Interaction_DefaultAll)->Unit(benchmark::kMicrosecond);

// A team file carrying every section, chosen in the file dialog and loaded.
void BM_Interaction_LoadTeamFile(benchmark::State& state) {
    Installation in("veltrano-bench-load");
    const std::string path = in.dir + "/all.car";
    in.ed.state.SaveSelectAll = true;
    in.command("TFormSave.FormShow");
    writeFileAtomic(path, buildTeamFile(in.ed, computeSaveMasks(in.ed.store)));
    long n = 0;
    for (auto _ : state) {
        in.dialogs.answerFile(path, 0);
        in.command("LoadQuillonfile1Click");
        trimHistory(state, in, n++);
    }
}
BENCHMARK(BM_Interaction_LoadTeamFile)->Unit(benchmark::kMicrosecond);

// A changed ability: the driver's table, the mark and the performance list.
void BM_Interaction_Calculator(benchmark::State& state) {
    Installation in("veltrano-bench-calculator");
    long n = 0;
    for (auto _ : state) {
        in.type(n % 2 ? "LMDQA6" : "LMDQA5", std::to_string(40 + n % 50));
        trimHistory(state, in, n++);
    }
}
BENCHMARK(BM_Interaction_Calculator)->Unit(benchmark::kMicrosecond);

// Undo of a typed value and its redo: two interactions per iteration.
void BM_Interaction_UndoRedo(benchmark::State& state) {
    Installation in("veltrano-bench-undo");
    in.type("LMDEdit14", "123");
    for (auto _ : state) {
        in.command("Undo");
        in.command("Redo");
    }
}
BENCHMARK(BM_Interaction_UndoRedo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
