#pragma once
// A whole editor on the scripted platform with the archive's rules
// registered, over a game folder in a temporary directory. The carshape names
// the executable would give come from `exeCarshapeNames`.
#include "ScriptedEditor.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/wad/Module.h"
#include "veltrano/wad/WadState.h"

#include "TempDir.h"
#include "WadFixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vt::test {

class RecordingView : public ViewHost {
public:
    std::vector<std::string> shown;
    void showWindow(const std::string& name) override { shown.push_back(name); }
};

class EditorFixture : public ::testing::Test, protected ScriptedEditor {
protected:
    EditorFixture() {
        registerWad(ed);
        dir.write("GP4.exe", "");
        useGameForThisRun(ed, dir.str());
        ed.view = &view;
        for (std::size_t t = 0; t < 11; ++t) exeCarshapeNames[t] = kTeamOrderNames[t];
        ed.importSteps[static_cast<int>(ImportStep::ReadCarshapeNames)] = [this] { ed.tables.CarshapeNames = exeCarshapeNames; };
    }
    std::string wad() const { return dir.file("cars.wad"); }
    WadState& state() { return wadState(ed); }
    void import() { ASSERT_TRUE(ed.runCommand("Import")); }
    static ino_t inode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    }

    TempDir dir;
    RecordingView view;
    std::array<std::string, 11> exeCarshapeNames;
};

} // namespace vt::test
