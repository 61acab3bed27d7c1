/*
 * Builds the pieces the fuzz targets share: an editor with every command layer registered, a
 * generated game installation, and a driver that runs Import All and then Apply All on it.
 * demoGameFolder writes its installation inside the process's scratch folder. importAndApply calls
 * Apply All only when Import All threw no Error, and an Error from either step ends the cycle
 * without escaping.
 */
#include "FuzzSupport.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/Module.h"

#include <cstdio>
#include <cstdlib>

namespace vt::fuzz {

namespace {
// This downcast holds only because FuzzEditor gives the editor a ScriptedDialogs; an editor built
// on other dialogs would make it undefined.
ScriptedDialogs& dialogsOf(Editor& ed) { return static_cast<ScriptedDialogs&>(ed.dialogs); }
} // namespace

FuzzEditor::FuzzEditor() {
    registerCoreCommands(ed);
    registerGamefiles(ed);
    registerWad(ed);
    registerTools(ed);
    registerEditorfiles(ed);
    // Live updates start on, which is the state importAll leaves behind once it finishes.
    ed.state.LiveUpdates = 1;
}

const std::string& demoGameFolder(const char* name) {
    // The lambda runs once per process, so the layout A game is written once, and every later call
    // returns that folder whatever name it is given.
    static const std::string folder = [name] {
        std::string f = scratchFolder(name) + "/game";
        writeDemoGameFiles(f, 'A');
        return f;
    }();
    return folder;
}

void importAndApply(Editor& ed, const std::string& exePath) {
    // VELTRANO_FUZZ_VERBOSE=1 tells how far the cycle went (for checking seeds).
    const bool verbose = std::getenv("VELTRANO_FUZZ_VERBOSE") != nullptr;
    // The executable is set for this run only, so locateGame takes it directly instead of
    // searching the machine key's places.
    useGameForThisRun(ed, exePath);
    try {
        importAll(ed);
    } catch (const Error& e) {
        if (verbose) std::fprintf(stderr, "import refused: %s\n", e.what());
        // A refused import ends the cycle here, so Apply All only ever runs after an import that
        // finished.
        return;
    }
    if (verbose) std::fprintf(stderr, "import: %s\n", ed.status().c_str());
    try {
        applyAll(ed);
        if (verbose) std::fprintf(stderr, "apply: %s\n", ed.status().c_str());
    } catch (const Error& e) {
        if (verbose) std::fprintf(stderr, "apply refused: %s\n", e.what());
    }
    // The scripted dialogs' messages are printed after both steps, so they cover import and apply
    // together.
    if (verbose)
        for (const auto& m : dialogsOf(ed).messages) std::fprintf(stderr, "message: %s\n", m.c_str());
}

} // namespace vt::fuzz
