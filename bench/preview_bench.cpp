// The preview's frame on this machine's renderer: the full scene of the demo
// installation offscreen at the window's size (426 x 319) and at 1280 x 960,
// beside frames that only clear and swap (the floor), and the time to
// recompile the car body (decode, textures, display list).
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/preview/OffscreenView.h"
#include "veltrano/preview/Scene.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/Module.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

// A shared fixture made once by demo(). It makes sure a QGuiApplication exists, writes the demo
// game and cars files into a temp folder and imports them into an editor with no window.
struct Demo {
    Demo() {
        // argc and argv are static because QGuiApplication keeps references to them for as long as
        // it lives, and the application object here is never deleted.
        static int argc = 1;
        static char name[] = "preview_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
        std::random_device rd;
        // The random suffix keeps runs that happen at the same time in separate folders.
        dir = std::filesystem::temp_directory_path() / ("veltrano-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        vt::writeDemoGameFiles(dir.string(), 'A');
        vt::writeDemoCarsWad(dir.string(), false);
        ed = std::make_unique<vt::Editor>(settings, machineKey, dialogs);
        vt::registerCoreCommands(*ed);
        vt::registerGamefiles(*ed);
        vt::registerWad(*ed);
        vt::useGameForThisRun(*ed, dir.string());
        ed->runCommand("Import");
    }
    ~Demo() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Each call makes a fresh view of the given size, points it at the built camera textures,
    // selects camera 106 and draws one frame, so the timed loops leave out the first-frame
    // compile.
    std::unique_ptr<vt::OffscreenView> view(int w, int h) {
        auto v = std::make_unique<vt::OffscreenView>(*ed, w, h);
        v->scene().setTextureFolder(std::string(VELTRANO_BINARY_DIR) + "/app/CamTextures/");
        v->setUp();
        ed->state.SelectedCamera = {"LMDEdit106", 106}; // the T-cam: the whole car and the track
        v->frame(); // the first frame compiles the carshapes
        return v;
    }
    std::filesystem::path dir;
    vt::MemorySettings settings;
    vt::MemoryMachineKey machineKey;
    vt::ScriptedDialogs dialogs;
    std::unique_ptr<vt::Editor> ed;
};

Demo& demo() {
    static Demo d;
    return d;
}

void BM_FullFrame(benchmark::State& state) {
    auto v = demo().view(int(state.range(0)), int(state.range(1)));
    // Without a GL context the benchmark reports an error instead of timing frames that draw
    // nothing.
    if (!v->valid()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) v->frame();
}
// Each size is its own run: 426 x 319, the window's size, and 1280 x 960.
BENCHMARK(BM_FullFrame)->Args({426, 319})->Args({1280, 960})->Unit(benchmark::kMillisecond);

void BM_ClearAndSwapOnly(benchmark::State& state) {
    auto v = demo().view(int(state.range(0)), int(state.range(1)));
    if (!v->valid()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) v->clearOnlyFrame();
}
BENCHMARK(BM_ClearAndSwapOnly)->Args({426, 319})->Args({1280, 960})->Unit(benchmark::kMillisecond);

void BM_RecompileCarBody(benchmark::State& state) {
    auto v = demo().view(426, 319);
    if (!v->valid()) {
        state.SkipWithError("no GL context");
        return;
    }
    auto& ed = *demo().ed;
    const std::string body = vt::bodyObjectName(false, ed.preview.carshapeName);
    // The view's GL context is made current before shapes are loaded into the scene.
    v->makeCurrent();
    // Slot 10 is reloaded on every iteration; compileCount then reports how many compiles that
    // slot went through.
    for (auto _ : state) v->scene().loadShapeIntoSlot(body, 10);
    state.counters["compiles"] = v->scene().compileCount(10);
}
BENCHMARK(BM_RecompileCarBody)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
