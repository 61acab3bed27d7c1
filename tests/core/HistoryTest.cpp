/*
 * Tests the editor's undo history: whole-state undo and redo, which commands record a step,
 * merging of keystrokes, naming of steps, and drags cut short. Each command run and each gesture
 * may record a step, and undoName and redoName report it. Import All clears the history and sets
 * the baseline that pendingChanges compares against. Snapshots from takeSnapshot, compared with
 * sameEdit, check that undo and redo restore exactly the recorded state.
 */
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/PendingChanges.h"
#include "veltrano/core/ScriptedPlatform.h"

#include "TempDir.h"

#include "ScriptedEditor.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vt;

namespace {
// DefaultCams touches the store, tables, image swap queue, preview and status in one command.
// Nothing runs without changing anything.
struct Fixture : test::ScriptedEditor {
    Fixture() {
        // A command that changes store, tables, state and preview, like the
        // defaults and team operations do.
        ed.addCommand("DefaultCams", [this](const std::string&) {
            ed.store.setText("LMDEdit14", "99");
            ed.tables.ChaseY = 7;
            ed.state.ImageSwapQueue.push_back({1, 2});
            ed.preview.chaseFront = true;
            ed.setStatus("Cameras reset");
        });
        ed.addCommand("Nothing", [](const std::string&) {});
    }
};
} // namespace

// Undo puts back the snapshot taken before DefaultCams, yet LiveUpdates stays at 5, so it is not
// part of the undone state. Undo also marks preview.bodyDirty, and Redo restores the later
// snapshot.
TEST(History, UndoAndRedoRestoreTheWholeState) {
    Fixture f;
    f.ed.state.LiveUpdates = 1;
    EditSnapshot before = takeSnapshot(f.ed);
    f.ed.runCommand("DefaultCams");
    EditSnapshot after = takeSnapshot(f.ed);
    ASSERT_TRUE(f.ed.history.canUndo());
    EXPECT_EQ(f.ed.history.undoName(), "Default Cameras");
    f.ed.state.LiveUpdates = 5; // frames drawn meanwhile
    f.ed.runCommand("Undo");
    EXPECT_TRUE(sameEdit(takeSnapshot(f.ed), before));
    EXPECT_EQ(f.ed.store.text("LMDEdit14"), "0");
    EXPECT_EQ(f.ed.state.LiveUpdates, 5);
    EXPECT_TRUE(f.ed.preview.bodyDirty);
    EXPECT_EQ(f.ed.history.redoName(), "Default Cameras");
    f.ed.runCommand("Redo");
    EXPECT_TRUE(sameEdit(takeSnapshot(f.ed), after));
    EXPECT_EQ(f.ed.tables.ChaseY, 7);
}

// An empty command, Export and a team selection with a highlight change all leave canUndo false,
// so selection and highlighting count as no value change.
TEST(History, CommandsThatChangeNoValueRecordNoStep) {
    Fixture f;
    f.ed.addCommand("SelectTeam", [&f](const std::string&) {
        f.ed.state.SelectedTeam = 4;
        f.ed.store.setHighlighted("Panel50", true);
    });
    f.ed.runCommand("Nothing");
    f.ed.runCommand("ExportClick");
    f.ed.runCommand("SelectTeam");
    EXPECT_FALSE(f.ed.history.canUndo());
}

// Back-to-back gestures with the same key "type:LMDEdit14" merge into one step, and a gesture with
// another key ends the merge. That gives three steps: "1234" alone, the LMDEdit15 edit, and "1",
// "12", "123" together.
TEST(History, KeystrokesInOneFieldMergeUntilAnotherGesture) {
    Fixture f;
    for (const char* t : {"1", "12", "123"})
        f.ed.gesture("edit of LMDEdit14", "type:LMDEdit14", [&] { f.ed.store.setText("LMDEdit14", t); });
    f.ed.gesture("edit of LMDEdit15", "type:LMDEdit15", [&] { f.ed.store.setText("LMDEdit15", "5"); });
    f.ed.gesture("edit of LMDEdit14", "type:LMDEdit14", [&] { f.ed.store.setText("LMDEdit14", "1234"); });
    f.ed.history.undo();
    EXPECT_EQ(f.ed.store.text("LMDEdit14"), "123");
    f.ed.history.undo();
    EXPECT_EQ(f.ed.store.text("LMDEdit15"), "0");
    f.ed.history.undo();
    EXPECT_EQ(f.ed.store.text("LMDEdit14"), "0");
    EXPECT_FALSE(f.ed.history.canUndo());
}

// Import All drops the DefaultCams step and makes the imported values the baseline. pendingChanges
// then lists only edits made after the import, with their page, key, field label and both values.
TEST(History, ImportAllClearsTheHistoryAndSetsThePendingBaseline) {
    test::TempDir g;
    g.write("GP4.exe", "x");
    Fixture f;
    f.machineKey.directory = g.str();
    f.ed.runCommand("DefaultCams");
    ASSERT_TRUE(f.ed.history.canUndo());
    f.ed.runCommand("Import");
    EXPECT_FALSE(f.ed.history.canUndo());
    EXPECT_TRUE(pendingChanges(f.ed).empty());

    f.ed.gesture("edit of LMDEdit14", "", [&] { f.ed.store.setText("LMDEdit14", "42"); });
    f.ed.gesture("colour", "", [&] { f.ed.store.setColour("PanelAC3", 0x0000FF); });
    auto rows = pendingChanges(f.ed);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].page, "Cameras");
    EXPECT_EQ(rows[0].key, "LMDEdit14");
    EXPECT_EQ(rows[0].field, "Cameras › Camera 3 › Y");
    EXPECT_EQ(rows[0].imported, "99"); // no reader here: the import kept the value
    EXPECT_EQ(rows[0].current, "42");
    EXPECT_EQ(rows[1].page, "Teams");
    // 0x0000FF has its low byte set, which holds red as in the swatch order, so it shows as
    // #FF0000.
    EXPECT_EQ(rows[1].current, "#FF0000");
    // Undoing both edits brings back the imported values, so no rows remain.
    f.ed.runCommand("Undo");
    f.ed.runCommand("Undo");
    EXPECT_TRUE(pendingChanges(f.ed).empty());
}

TEST(History, StepNames) {
    // A trailing Click and any prefix up to the dot are dropped. Words are split at capitals,
    // except that "LMDButton2" stays whole, and "Button" also goes from SwapDriversButtonClick.
    const std::pair<const char*, const char*> cases[] = {{"DefaultCams", "Default Cams"},
                                                         {"DefaultAll1Click", "Default All1"},
                                                         {"TFormSave.LMDButton2Click", "LMDButton2"},
                                                         {"SwapDriversButtonClick", "Swap Drivers"}};
    for (auto [h, n] : cases) EXPECT_EQ(stepNameOf(h), n) << h;
}

// A drag whose release may never come: a dialog, a second press, Undo or
// Import All in the middle end it, and nothing waits for it afterwards.
TEST(History, InterruptedDragsEndAndLeaveUndoWorking) {
    // valueAfter is LMDEdit14 once the interruption has ended the drag. undone marks the Undo case
    // and dropped marks the cleared history.
    struct Case {
        const char* name;
        std::function<void(test::ScriptedEditor&)> interrupt;
        const char* valueAfter; // LMDEdit14 once the drag has ended
        bool undone = false;    // the interruption took the step back itself
        bool dropped = false;   // no step is left of the drag
    };
    const Case cases[] = {
        {"warning from a command", [](auto& f) { f.ed.runCommand("Warn"); }, "20"},
        {"error raised by a command", [](auto& f) { f.ed.runCommand("Fail"); }, "20"},
        {"question, then more changes", [](auto& f) { f.ed.runCommand("Ask"); }, "30"},
        {"message at the drag itself", [](auto& f) { f.ed.message("Rendering Context generation failed."); }, "10"},
        {"file dialog", [](auto& f) { f.ed.dialogs.openFile({}); }, "10"},
        {"a second press", [](auto& f) { f.ed.history.endDrag(f.ed.history.beginDrag("drag of LMDEdit15")); }, "10"},
        {"Undo", [](auto& f) { f.ed.runCommand("Undo"); }, "10", true},
        {"Import All", [](auto& f) { f.ed.history.clear(); }, "10", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedEditor f;
        f.ed.state.LiveUpdates = 1;
        f.ed.addCommand("Move", [&f](const std::string& v) { f.ed.store.setText("LMDEdit14", v); });
        f.ed.addCommand("Warn", [&f](const std::string&) {
            f.ed.store.setText("LMDEdit14", "20");
            f.ed.warn("Careful");
        });
        f.ed.addCommand("Fail", [&f](const std::string&) {
            f.ed.store.setText("LMDEdit14", "20");
            throw Error("Cannot open file \"GP4.exe\": No such file or directory");
        });
        f.ed.addCommand("Ask", [&f](const std::string&) {
            f.ed.store.setText("LMDEdit14", "20");
            f.ed.dialogs.question("Go on?");
            f.ed.store.setText("LMDEdit14", "30");
        });
        // The drag opens before Move sets 10. Every interruption must then close the drag and stop
        // recording.
        History::Ticket t = f.ed.history.beginDrag("drag of LMDEdit14");
        f.ed.runCommand("Move", "10");
        c.interrupt(f);
        EXPECT_FALSE(f.ed.history.dragOpen(t));
        EXPECT_FALSE(f.ed.history.recording());
        EXPECT_EQ(f.ed.store.text("LMDEdit14"), c.undone ? "0" : c.valueAfter);
        // The release, when it comes after all, ends nothing more.
        f.ed.history.endDrag(t);
        EXPECT_FALSE(f.ed.history.recording());
        // In the Undo case the drag's step was undone on the spot, so Redo restores 10.
        if (c.undone) {
            ASSERT_TRUE(f.ed.history.canRedo());
            f.ed.runCommand("Redo");
            EXPECT_EQ(f.ed.store.text("LMDEdit14"), c.valueAfter);
        }
        // Unless the history was cleared, the whole drag, including the interrupting command's
        // changes, is one step named after the drag: Undo gives 0 and Redo gives valueAfter.
        if (c.dropped) {
            EXPECT_FALSE(f.ed.history.canUndo());
        } else {
            EXPECT_EQ(f.ed.history.undoName(), "drag of LMDEdit14");
            f.ed.runCommand("Undo");
            EXPECT_EQ(f.ed.store.text("LMDEdit14"), "0");
            f.ed.runCommand("Redo");
            EXPECT_EQ(f.ed.store.text("LMDEdit14"), c.valueAfter);
        }
        // New edits get steps of their own.
        f.ed.gesture("typing in LMDEdit15", "type:LMDEdit15", [&] { f.ed.store.setText("LMDEdit15", "3"); });
        EXPECT_EQ(f.ed.history.undoName(), "typing in LMDEdit15");
        f.ed.runCommand("Undo");
        EXPECT_EQ(f.ed.store.text("LMDEdit15"), "0");
        EXPECT_EQ(f.ed.store.text("LMDEdit14"), c.valueAfter);
    }
}

// The keystroke that raises ConversionError still merges with "1" and keeps "1-". The message then
// ends the merge, so "1-2" becomes its own step: the first Undo gives "1-" and the second gives
// "0".
TEST(History, AMessageWhileTypingEndsTheMergeOfKeystrokes) {
    Fixture f;
    f.ed.gesture("typing", "type:LMDEdit14", [&] { f.ed.store.setText("LMDEdit14", "1"); });
    f.ed.gesture("typing", "type:LMDEdit14", [&] {
        f.ed.store.setText("LMDEdit14", "1-");
        throw ConversionError("'1-' is not a valid integer value", "LMDEdit14");
    });
    f.ed.gesture("typing", "type:LMDEdit14", [&] { f.ed.store.setText("LMDEdit14", "1-2"); });
    f.ed.runCommand("Undo");
    EXPECT_EQ(f.ed.store.text("LMDEdit14"), "1-") << "the keystroke after the message is a step of its own";
    f.ed.runCommand("Undo");
    EXPECT_EQ(f.ed.store.text("LMDEdit14"), "0");
}
