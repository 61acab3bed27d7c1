#pragma once
// An editor on the scripted platform: settings and the game's key in memory,
// dialogs answered from a queue. Only the core commands are registered.
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/ScriptedPlatform.h"

namespace vt::test {

struct ScriptedEditor {
    MemorySettings settings;
    MemoryMachineKey machineKey;
    ScriptedDialogs dialogs;
    Editor ed{settings, machineKey, dialogs};
    ScriptedEditor() { registerCoreCommands(ed); }
};

} // namespace vt::test
