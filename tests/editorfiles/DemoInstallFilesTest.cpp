// The editor's own files on a whole editor that imported the generated 2001
// installation, with every layer's rules bound: what the editor writes loads
// back unchanged after the user changed things.
#include "EditorFixture.h"

#include "DemoEditor.h"

#include "veltrano/core/Selection.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The values of the store except the missing-texture list, which follows
// the archive rather than the files.
std::vector<Entry> fileValues(const ParameterStore& s) {
    auto v = valuesOf(s);
    for (auto& e : v)
        if (iequals(e.name, "LMDMissingList")) e.items.clear();
    return v;
}

struct DemoFiles : DemoEditor {
    bool run(const std::string& command, const std::string& file, int filter = 0) {
        dialogs.answerFile(dir.file(file), filter);
        return ed.runCommand(command);
    }
    // Edits as the user makes them, each running its field's rules.
    void userChanges() {
        auto& s = ed.store;
        for (auto [k, v] : {std::pair{"LMDEdit3", "-40"}, {"LMDEdit115", "3"}, {"LMDEdit101", "9"}, {"LMDTC4", "12"},
                            {"LMDHP25", "7"}, {"LMDEW3", "1.5"}, {"LMDTP5", "88"}, {"LMDSW1", "99.5"}, {"LMDDB2", "1"},
                            {"LMDTN2", "Fast"}, {"LMDPQ3", "900"}, {"LMDDN7", "Someone"}, {"LMDRV20", "1"}})
            s.setText(k, v);
        s.setColour("PanelAC6", 0x123456);
        s.setPosition("UpDown9", 0);
        ed.runCommand("ChangeType", "UpDown9");
        s.setIndex("lmdSlot5", 0);
        carRefresh(ed, 7);
    }
};

TEST(DemoInstallFiles, EverySavedFileLoadsBackWhatWasSaved) {
    DemoFiles d;
    ASSERT_TRUE(d.ed.runCommand("Import")) << d.dialogs.messages.back();
    auto importedTables = d.ed.tables;

    ASSERT_TRUE(d.ed.runCommand("SaveQuillonfile1Click"));
    ASSERT_TRUE(d.run("TFormSave.LMDButton1Click", "all.car", 1));
    ASSERT_TRUE(d.ed.runCommand("SaveQuillonfile1Click"));
    ASSERT_TRUE(d.run("TFormSave.LMDButton1Click", "all.cam", 2));
    ASSERT_TRUE(d.run("SavePerformancefile1Click", "perf.g4p", 2));
    ASSERT_TRUE(d.run("SavePerformancefile1Click", "perf.txt", 1));
    ASSERT_TRUE(d.dialogs.messages.empty()) << d.dialogs.messages.front();
    // Saving changed nothing but the save dialog's boxes and the status.
    auto imported = fileValues(d.ed.store);

    std::string diff;
    for (const char* file : {"all.car", "perf.g4p"}) {
        SCOPED_TRACE(file);
        d.userChanges();
        ASSERT_TRUE(d.run(file == std::string("all.car") ? "LoadQuillonfile1Click" : "LoadPerformanceFile1Click", file));
        if (file == std::string("all.car")) {
            // The team file carries no performance values: load those too.
            ASSERT_TRUE(d.run("LoadPerformanceFile1Click", "perf.g4p"));
        } else {
            ASSERT_TRUE(d.run("LoadQuillonfile1Click", "all.car"));
        }
        EXPECT_TRUE(d.dialogs.messages.empty()) << d.dialogs.messages.front();
        EXPECT_TRUE(sameValues(fileValues(d.ed.store), imported, &diff)) << diff;
        EXPECT_EQ(d.ed.state.SelectedTeam, 0);
    }

    // The text performance file and the camera set over the team file.
    d.userChanges();
    ASSERT_TRUE(d.run("LoadQuillonfile1Click", "all.car"));
    ASSERT_TRUE(d.run("LoadQuillonfile1Click", "all.cam"));
    ASSERT_TRUE(d.run("LoadPerformanceFile1Click", "perf.txt"));
    // McLaren's own brand is not a Michelin flag: it comes back as Bridgestone.
    EXPECT_EQ(d.ed.store.caption("PanelTT22"), "Bridgestone");
    d.ed.store.setPosition("UpDown2", 2);
    d.ed.runCommand("ChangeType", "UpDown2");
    carRefresh(d.ed, 0);
    EXPECT_TRUE(sameValues(fileValues(d.ed.store), imported, &diff)) << diff;

    // Apply All then writes the game's own values again.
    ASSERT_TRUE(d.ed.runCommand("ExportClick")) << d.dialogs.messages.back();
    EXPECT_EQ(d.ed.tables.CameraRecords, importedTables.CameraRecords);
    EXPECT_EQ(d.ed.tables.CockpitFloats, importedTables.CockpitFloats);
    EXPECT_EQ(d.ed.tables.RacePower, importedTables.RacePower);
}

} // namespace
} // namespace vt::test
