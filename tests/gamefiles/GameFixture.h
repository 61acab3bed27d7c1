#pragma once
// A whole editor on a demo installation written into a temporary folder.
#include "TempDir.h"

#include "ScriptedEditor.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vt::test {

struct DemoGame : ScriptedEditor {
    // With viaRegistry the game is found through the machine key and the
    // settings count (as in a normal run); otherwise it is given for this
    // run only.
    explicit DemoGame(char layout = 'A', bool import = true, bool viaRegistry = false) {
        writeDemoGameFiles(dir.str(), layout);
        registerGamefiles(ed);
        if (viaRegistry) machineKey.directory = dir.str();
        else useGameForThisRun(ed, dir.str());
        if (import) importOk();
    }
    void importOk() { ASSERT_TRUE(ed.runCommand("Import")) << lastMessage(); }
    void applyOk() { ASSERT_TRUE(ed.runCommand("ExportClick")) << lastMessage(); }
    std::string lastMessage() const { return dialogs.messages.empty() ? "" : dialogs.messages.back(); }
    std::string exe() const { return dir.file("GP4.exe"); }
    std::string sav() const { return dir.file("f1gstate.sav"); }
    std::string image(const std::string& name) const { return dir.file("MenuData/PC/GP2001/images/" + name); }
    ParameterStore& store() { return ed.store; }

    TempDir dir;
};

// Overwrites bytes of a file in place.
inline void poke(const std::string& path, std::uint64_t offset, Bytes bytes) { writeAt(path, offset, bytes); }

} // namespace vt::test
