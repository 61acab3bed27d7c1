// Undo and redo of every kind of step on a whole editor that imported the
// generated installation: each step, undone, gives back the whole state
// (store, raw tables, editor state, preview) as it was before; redone, as it
// was after.
#include "DemoEditor.h"

#include "veltrano/core/Bytes.h"
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/History.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/Module.h"

#include <gtest/gtest.h>

#include <functional>

namespace vt {
namespace {

// The first difference between two snapshots, for the failure message.
std::string difference(const EditSnapshot& a, const EditSnapshot& b) {
    // Raw tables come first, so a change that reaches both the tables and the store is reported as
    // "raw tables".
    if (!(a.tables == b.tables)) return "raw tables";
    EditorState sa = a.state, sb = b.state;
    // LiveUpdates never counts as a difference.
    sa.LiveUpdates = sb.LiveUpdates = 0;
    // The team and the camera are checked before the whole state, so these common differences get
    // their own message, with the camera numbers.
    if (sa.SelectedTeam != sb.SelectedTeam) return "selected team";
    if (!(sa.SelectedCamera == sb.SelectedCamera)) return "selected camera " + std::to_string(sa.SelectedCamera.number) + " / " + std::to_string(sb.SelectedCamera.number);
    if (!(sa == sb)) return "editor state";
    // Both stores are read by the same index, so their entries must be in the same order.
    for (std::size_t i = 0; i < a.store.size(); ++i) {
        const Entry& x = a.store[i];
        const Entry& y = b.store[i];
        if (x.name == "Status") continue;
        if (x.text != y.text) return x.name + " text " + x.text + " / " + y.text;
        if (x.colour != y.colour || x.position != y.position || x.index != y.index || x.items != y.items ||
            x.checked != y.checked || x.enabled != y.enabled || x.marked != y.marked || x.highlighted != y.highlighted)
            return x.name;
    }
    // An empty string means sameEdit accepts the snapshots; any other remaining difference is
    // labelled "preview state".
    return sameEdit(a, b) ? "" : "preview state";
}

// A kind of step, with prepare run before the history is cleared so that it never counts as a
// step.
struct Step {
    const char* kind;
    std::function<void()> prepare; // files and answers the step needs (not a step itself)
    std::function<void()> act;     // the gesture, as the window sends it
};

class UndoEveryStep : public ::testing::Test, protected test::DemoEditor {
protected:
    test::TempDir files;

    // Only Import runs here. The test clears the history itself after each prepare.
    UndoEveryStep() { EXPECT_TRUE(ed.runCommand("Import")); }
    void command(const std::string& name, const std::string& sender = {}) { EXPECT_TRUE(ed.runCommand(name, sender)) << name; }
    void drag(const std::string& down, const std::string& move, const std::string& up, const std::string& sender, int dx) {
        // The group makes press, move and release one step.
        ed.history.begin("drag of " + sender);
        dialogs.pointer = {100, 100};
        command(down, sender);
        dialogs.pointer = {100 + dx, 100};
        command(move, sender);
        command(up, sender);
        ed.history.end();
    }
};

TEST_F(UndoEveryStep, EachKindUndoesAndRedoesTheWholeState) {
    const std::string car = files.file("team.car"), cam = files.file("set.cam"), perf = files.file("perf.txt"),
                      tyr = files.file("brands.tyr");
    // The files are saved from the editor's current state, then the store is changed so that each
    // load brings back the saved values. The last step of this list runs for each load, so the
    // files are rewritten every time.
    auto saveFiles = [&] {
        // A team file with everything and a camera set, both of the state as imported.
        command("SaveQuillonfile1Click");
        dialogs.answerFile(car, 1);
        command("TFormSave.LMDButton1Click");
        dialogs.answerFile(cam, 2);
        command("TFormSave.LMDButton1Click");
        dialogs.answerFile(perf, 1);
        command("SavePerformancefile1Click");
        ByteWriter w;
        for (int t = 0; t < 11; ++t) w.u16(1);
        writeFileAtomic(tyr, w.data());
        // Then change what the loads will bring back.
        ed.store.setText("LMDEdit14", std::to_string(ed.store.intValue("LMDEdit14") + 5));
        ed.store.setText("LMDTN3", ed.store.text("LMDTN3") + "x");
        ed.store.setText("LMDQA5", std::to_string(ed.store.intValue("LMDQA5") + 7));
        // The up-down at UpDown3 flips between 0 and 1 and is followed by ChangeType, as a click
        // would be.
        ed.store.setPosition("UpDown3", 1 - ed.store.position("UpDown3"));
        ed.call("ChangeType", "UpDown3");
        // Clearing here keeps these setup changes out of the step under test.
        ed.history.clear();
    };
    const Step steps[] = {
        {"typed field edit", nullptr,
         [&] { for (const char* t : {"1", "12", "123"}) ed.gesture("edit of LMDEdit14", "type:LMDEdit14", [&] { ed.store.setText("LMDEdit14", t); }); }},
        {"drag on a camera field", nullptr, [&] { drag("Clicdown", "Move", "Clicup", "LMDEdit14", 30); }},
        {"drag on a position field", nullptr, [&] { drag("ClicdownTP", "MoveTP", "ClicupTP", "LMDHP3", 20); }},
        {"drag in the view", [&] { command("LMDButtonPanel1ButtonClick", "3"); },
         [&] { drag("downgl", "Movegl", "upgl", "Left", 25); }},
        {"colour chosen", [&] { dialogs.answerColour(0x00336699); }, [&] { command("EditColor", "PanelAC3"); }},
        {"up-down click", nullptr,
         [&] { ed.gesture("click of UpDown4", "", [&] { ed.store.setPosition("UpDown4", 1 - ed.store.position("UpDown4")); ed.call("ChangeType", "UpDown4"); }); }},
        {"list choice", nullptr, [&] { ed.gesture("choice in lmdSlot2", "", [&] { ed.store.setIndex("lmdSlot2", 0); }); }},
        {"default button", [&] { ed.store.setText("LMDEdit24", "999"); ed.history.clear(); }, [&] { command("DefaultCams"); }},
        {"Default All", [&] { ed.store.setText("LMDDN4", "someone"); ed.call("ImportGPIs"); }, [&] { command("DefaultAll1Click"); }},
        {"driver swap", [&] { ed.store.setIndex("SwapDrivers1", 0); ed.store.setIndex("SwapDrivers2", 3); },
         [&] { command("SwapDriversButtonClick"); }},
        {"team operation", [&] { ed.store.setIndex("LMDTeam1", 0); ed.store.setIndex("LMDTeam2", 4); ed.store.setIndex("LMDTeamOp", 1); },
         [&] { command("LMDApplyClick"); }},
        {"image swap", [&] { ed.store.setIndex("LMDImage1", 2); ed.store.setIndex("LMDImage2", 7); }, [&] { command("LMDButton11Click"); }},
        {"team-file load", saveFiles, [&] { dialogs.answerFile(car, 1); command("LoadQuillonfile1Click"); }},
        {"camera-set load", saveFiles, [&] { dialogs.answerFile(cam, 1); command("LoadQuillonfile1Click"); }},
        {"tyre-set load", saveFiles, [&] { dialogs.answerFile(tyr, 1); command("LoadQuillonfile1Click"); }},
        {"performance-file load", saveFiles, [&] { dialogs.answerFile(perf, 1); command("LoadPerformanceFile1Click"); }},
    };
    // The steps run one after another on the same editor with no restore between them, so each
    // starts where the previous Redo left the state.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.kind);
        if (s.prepare) s.prepare();
        ed.history.clear();
        EditSnapshot before = takeSnapshot(ed);
        s.act();
        EditSnapshot after = takeSnapshot(ed);
        // A step that changes nothing would pass Undo and Redo without proving anything, so it
        // fails here.
        ASSERT_FALSE(sameEdit(before, after)) << "the step changed nothing";
        ASSERT_TRUE(ed.history.canUndo());
        command("Undo");
        EXPECT_TRUE(sameEdit(takeSnapshot(ed), before)) << difference(takeSnapshot(ed), before);
        // A second undoable step would mean the gesture was split.
        EXPECT_FALSE(ed.history.canUndo()) << "one gesture, one step";
        command("Redo");
        EXPECT_TRUE(sameEdit(takeSnapshot(ed), after)) << difference(takeSnapshot(ed), after);
        for (const auto& m : dialogs.messages) ADD_FAILURE() << "message: " << m;
        dialogs.messages.clear();
    }
}

// Import and writing the car archive end the history; Apply All keeps it.
TEST_F(UndoEveryStep, OperationsOnTheFilesEndTheHistory) {
    ed.store.setText("LMDEdit24", "999");
    command("DefaultCams");
    ASSERT_TRUE(ed.history.canUndo());
    command("Import");
    EXPECT_FALSE(ed.history.canUndo());
    ed.store.setText("LMDEdit24", "999");
    command("DefaultCams");
    ASSERT_TRUE(ed.history.canUndo());
    command("ExportClick"); // Apply All changes no value: the step stays
    EXPECT_TRUE(ed.history.canUndo());
    // The car-archive command writes to the queued cars.wad in the installation folder.
    dialogs.answerFile(dir.file("cars.wad"));
    command("ManualCarswad1Click");
    EXPECT_FALSE(ed.history.canUndo());
}

} // namespace
} // namespace vt
