#pragma once
// An editor with every subsystem registered, on a generated demo installation
// in a temporary folder (given for this run only). Links the game-file,
// archive, tools and editor-file layers.
#include "TempDir.h"
#include "ScriptedEditor.h"

#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/Module.h"

namespace vt::test {

// Every subsystem's commands beside the core's, as the programs register them.
inline void registerSubsystems(Editor& ed) {
    registerGamefiles(ed);
    registerWad(ed);
    registerTools(ed);
    registerEditorfiles(ed);
}

struct DemoEditor : ScriptedEditor {
    TempDir dir;
    explicit DemoEditor(char layout = 'A') {
        writeDemoGameFiles(dir.str(), layout);
        writeDemoCarsWad(dir.str(), false);
        registerSubsystems(ed);
        useGameForThisRun(ed, dir.str());
    }
};

} // namespace vt::test
