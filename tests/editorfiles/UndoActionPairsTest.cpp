// One action, one undo step, whatever action came before it: for every
// ordered pair of actions A then B on an imported installation, one Undo
// gives the state after A, a second the state before A, and two Redo the
// state after B. The operands an action picks first (its teams, drivers,
// images) are no step of their own.
#include "DemoEditor.h"

#include "veltrano/core/Bytes.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/History.h"

#include <gtest/gtest.h>

#include <functional>

namespace vt {
namespace {

// What differs first between two snapshots, for the failure message.
std::string difference(const EditSnapshot& a, const EditSnapshot& b) {
    // Raw tables are compared first, so a change that shows up both in the tables and in store
    // entries is reported as "raw tables".
    if (!(a.tables == b.tables)) return "raw tables";
    EditorState sa = a.state, sb = b.state;
    // LiveUpdates is zeroed on both copies, so a difference in it alone never fails the check as
    // "editor state".
    sa.LiveUpdates = sb.LiveUpdates = 0;
    if (!(sa == sb)) return "editor state";
    // The entries of both stores are read by the same index i, so both stores must hold the same
    // entries in the same order.
    for (std::size_t i = 0; i < a.store.size(); ++i) {
        const Entry& x = a.store[i];
        const Entry& y = b.store[i];
        // The Status entry is never compared, whatever it holds.
        if (x.name == "Status") continue;
        if (x.text != y.text) return x.name + " text \"" + x.text + "\" / \"" + y.text + "\"";
        if (x.colour != y.colour || x.position != y.position || x.index != y.index || x.items != y.items ||
            x.checked != y.checked || x.enabled != y.enabled || x.marked != y.marked || x.highlighted != y.highlighted)
            return x.name;
    }
    // When tables, state and every entry match, sameEdit has the last word: an empty string means
    // the snapshots count as the same edit, and any other mismatch is reported as "preview state".
    return sameEdit(a, b) ? "" : "preview state";
}

// One entry of the pair matrix; operands may be null when the action needs no prior choice.
struct Action {
    std::string kind;
    std::function<void()> operands; // picks what the action works on: no step
    std::function<void()> act;      // the action as the window sends it
};

class UndoActionPairs : public ::testing::Test, protected test::DemoEditor {
protected:
    test::TempDir files;
    // The four files live in a temporary folder owned by the fixture, so each test gets fresh
    // copies.
    const std::string car = files.file("team.car"), cam = files.file("set.cam"), perf = files.file("perf.txt"),
                      tyr = files.file("brands.tyr");
    // The state every pair starts from, taken right after Import.
    EditSnapshot imported;
    std::vector<Action> actions;

    // The order matters: the snapshot is taken before saveFilesThatDiffer changes the store, and
    // restoring it afterwards undoes those changes. Clearing the history then ensures the saving
    // is never an undoable step.
    UndoActionPairs() {
        EXPECT_TRUE(ed.runCommand("Import"));
        imported = takeSnapshot(ed);
        saveFilesThatDiffer();
        restoreSnapshot(ed, imported);
        ed.history.clear();
        buildActions();
    }

    // This uses EXPECT rather than ASSERT, so a failing command is recorded and the action goes
    // on.
    void command(const std::string& name, const std::string& sender = {}) {
        EXPECT_TRUE(ed.runCommand(name, sender)) << name;
    }
    // The choice is wrapped in a gesture named after its key, so whether it forms a step is left
    // to the history.
    void choose(const std::string& key, int index) {
        ed.gesture("choice in " + key, "", [&] { ed.store.setIndex(key, index); });
    }
    // Press, move and release on a field or the view, as one gesture.
    void drag(const std::string& down, const std::string& move, const std::string& up, const std::string& sender, int dx) {
        // Merging is broken before the group opens, so the drag is not joined to a step made just
        // before it.
        ed.history.breakMerge();
        ed.history.begin("drag of " + sender);
        dialogs.pointer = {100, 100};
        command(down, sender);
        // The press is at x = 100 and the move and release at 100 + dx. With dx = 0 the drag is
        // only a click, which is how the typed edit selects LMDEdit15.
        dialogs.pointer = {100 + dx, 100};
        command(move, sender);
        command(up, sender);
        ed.history.end();
    }
    // This returns b when current equals a and a otherwise, so the action always changes the
    // value. For example, with (6, 7) a current 6 gives 7, a 7 gives 6, and any other value gives
    // 6.
    int other(int current, int a, int b) { return current == a ? b : a; }

    // Team, camera-set, tyre-set and performance files whose values differ
    // from the imported ones, so that loading each changes the state.
    void saveFilesThatDiffer() {
        // The +5, the appended "x" and the +7 make the saved files differ from the imported
        // values, so each later load changes the state.
        ed.store.setText("LMDEdit14", std::to_string(ed.store.intValue("LMDEdit14") + 5));
        ed.store.setText("LMDTN3", ed.store.text("LMDTN3") + "x");
        ed.store.setText("LMDQA5", std::to_string(ed.store.intValue("LMDQA5") + 7));
        command("SaveQuillonfile1Click");
        dialogs.answerFile(car, 1);
        // The save form's button takes the file queued just before it; pressed twice, it writes
        // the team file and then the camera set.
        command("TFormSave.LMDButton1Click");
        dialogs.answerFile(cam, 2);
        command("TFormSave.LMDButton1Click");
        dialogs.answerFile(perf, 1);
        command("SavePerformancefile1Click");
        ByteWriter w;
        // The tyre-set file is written directly, not through a command: eleven 16-bit values, each
        // 1.
        for (int t = 0; t < 11; ++t) w.u16(1);
        writeFileAtomic(tyr, w.data());
    }

    void buildActions() {
        auto& s = ed.store;
        actions = {
            {"typed field edit", [&] { drag("Clicdown", "Move", "Clicup", "LMDEdit15", 0); }, // a click selects the field
             [&] {
                 // The new value is typed one prefix at a time, each prefix as its own gesture
                 // with the same "type:LMDEdit15" tag. For example, a value of 42 becomes "45",
                 // typed as "4" and then "45"; the test expects the prefixes to form one step.
                 std::string t = std::to_string(s.intValue("LMDEdit15") + 3);
                 for (std::size_t n = 1; n <= t.size(); ++n)
                     ed.gesture("edit of LMDEdit15", "type:LMDEdit15", [&] { s.setText("LMDEdit15", t.substr(0, n)); });
             }},
            {"drag on a camera field", nullptr, [&] { drag("Clicdown", "Move", "Clicup", "LMDEdit14", 30); }},
            {"drag on a position field", nullptr, [&] { drag("ClicdownTP", "MoveTP", "ClicupTP", "LMDHP3", 20); }},
            {"drag in the view", [&] { command("LMDButtonPanel1ButtonClick", "3"); }, // a quick camera
             [&] { drag("downgl", "Movegl", "upgl", "Left", 25); }},
            {"colour chosen", nullptr,
             [&] {
                 // The colour alternates between two values, so every run of the action changes
                 // it.
                 dialogs.answerColour(other(s.colour("PanelAC3"), 0x00336699, 0x00996633));
                 command("EditColor", "PanelAC3");
             }},
            {"tyre brand up-down", nullptr,
             [&] {
                 ed.gesture("click of UpDown4", "", [&] {
                     // The position flips between 0 and 1, and ChangeType runs inside the same
                     // gesture, so both belong to one step.
                     s.setPosition("UpDown4", 1 - s.position("UpDown4"));
                     ed.call("ChangeType", "UpDown4");
                 });
             }},
            {"gear count up-down", nullptr,
             [&] {
                 ed.gesture("click of UpDown14", "", [&] {
                     // The gear count alternates between 6 and 7.
                     s.setPosition("UpDown14", other(s.position("UpDown14"), 6, 7));
                     ed.call("UpDown12Click", "UpDown14");
                 });
             }},
            {"carshape slot chosen", nullptr, [&] { choose("lmdSlot2", other(s.index("lmdSlot2"), 0, 1)); }},
            {"Default All", nullptr, [&] { command("DefaultAll1Click"); }},
            {"driver swap", [&] { choose("SwapDrivers1", 0); choose("SwapDrivers2", 3); },
             [&] { command("SwapDriversButtonClick"); }},
            {"team copy", [&] { choose("LMDTeam1", 5); choose("LMDTeam2", 6); choose("LMDTeamOp", 0); },
             [&] { command("LMDApplyClick"); }},
            {"team swap", [&] { choose("LMDTeam1", 0); choose("LMDTeam2", 4); choose("LMDTeamOp", 1); },
             [&] { command("LMDApplyClick"); }},
            {"team image swap", [&] { choose("LMDImage1", 2); choose("LMDImage2", 7); }, [&] { command("LMDButton11Click"); }},
            {"driver image swap", [&] { choose("SwapD1", 1); choose("SwapD2", 8); }, [&] { command("LMDButton12Click"); }},
            {"team-file load", nullptr, [&] { dialogs.answerFile(car, 1); command("LoadQuillonfile1Click"); }},
            {"camera-set load", nullptr, [&] { dialogs.answerFile(cam, 1); command("LoadQuillonfile1Click"); }},
            {"tyre-set load", nullptr, [&] { dialogs.answerFile(tyr, 1); command("LoadQuillonfile1Click"); }},
            {"performance-file load", nullptr, [&] { dialogs.answerFile(perf, 1); command("LoadPerformanceFile1Click"); }},
        };
        // Each default button becomes an action without operands. The lambda captures d by value
        // because the loop variable does not outlive the loop.
        for (const char* d : {"DefaultCams", "DefaultTcam", "DefaultHelmet", "DefaultExtSW", "DefaultCockpit",
                              "DefaultRimButton", "DefaultArmButton", "DefaultBrands", "DefaultTName", "DefaultDName",
                              "DefaultTData", "DefaultDData", "DefaultTeam", "DefaultTPClick", "LMDButton13Click"})
            actions.push_back({d, nullptr, [this, d] { command(d); }});
    }
};

// Every ordered pair is run, including each action followed by itself: 18 listed actions plus 15
// default buttons give 33 × 33 = 1089 pairs.
TEST_F(UndoActionPairs, EveryActionIsOneStepWhateverCameBefore) {
    for (const Action& a : actions)
        for (const Action& b : actions) {
            SCOPED_TRACE(a.kind + " then " + b.kind);
            // Each pair starts from the imported state with an empty history, so no earlier pair
            // can influence it.
            restoreSnapshot(ed, imported);
            ed.history.clear();
            if (a.operands) a.operands();
            // ASSERT ends the whole test at the first operand choice that makes a step.
            ASSERT_FALSE(ed.history.canUndo()) << "picking the operands made a step";
            EditSnapshot before = takeSnapshot(ed);
            a.act();
            // B's operands are picked before afterA is taken. Because picking is no step, the
            // first Undo must return to the state with those picks in place.
            if (b.operands) b.operands();
            EditSnapshot afterA = takeSnapshot(ed);
            b.act();
            EditSnapshot afterB = takeSnapshot(ed);

            command("Undo");
            ASSERT_TRUE(sameEdit(takeSnapshot(ed), afterA)) << "one Undo: " << difference(takeSnapshot(ed), afterA);
            command("Undo");
            ASSERT_TRUE(sameEdit(takeSnapshot(ed), before)) << "two Undo: " << difference(takeSnapshot(ed), before);
            // Only two steps exist, so nothing is left to undo.
            EXPECT_FALSE(ed.history.canUndo());
            command("Redo");
            command("Redo");
            ASSERT_TRUE(sameEdit(takeSnapshot(ed), afterB)) << "two Redo: " << difference(takeSnapshot(ed), afterB);
            EXPECT_FALSE(ed.history.canRedo());
            // Any message shown during the pair counts as a failure. Clearing the messages keeps
            // them from being reported again for the next pair.
            for (const auto& m : dialogs.messages) ADD_FAILURE() << "message: " << m;
            dialogs.messages.clear();
        }
}

// Choosing what an operation works on, the list order or the page changes
// no value: no step. Choosing a carshape, a brand or a gear count does.
TEST_F(UndoActionPairs, OperandsAreNoStepValuesAre) {
    // The key to choose in, the index to choose, and whether that choice should make an undoable
    // step.
    struct Choice {
        const char* key;
        int index;
        bool step;
    };
    const Choice choices[] = {
        {"LMDTeam1", 3, false},   {"LMDTeam2", 7, false},    {"LMDTeamOp", 0, false}, {"SwapDrivers1", 5, false},
        {"SwapDrivers2", 9, false}, {"LMDImage1", 4, false}, {"LMDImage2", 6, false}, {"SwapD1", 2, false},
        {"SwapD2", 11, false},    {"LMDItem", 1, false},     {"LMDEvent", 1, false},  {"LMDSort", 1, false},
        {"lmdSlot4", 0, true},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.key);
        restoreSnapshot(ed, imported);
        ed.history.clear();
        // When the index is already current, the next one is chosen instead, so the choice always
        // changes it.
        choose(c.key, c.index == ed.store.index(c.key) ? c.index + 1 : c.index);
        EXPECT_EQ(ed.history.canUndo(), c.step);
    }
    restoreSnapshot(ed, imported);
    ed.history.clear();
    // Changing to page "3" and typing an amount both change no value, so neither may make a step.
    command("OngletsChange", "3");
    ed.gesture("edit of LMDAmount", "type:LMDAmount", [&] { ed.store.setText("LMDAmount", "4"); });
    EXPECT_FALSE(ed.history.canUndo()) << "page or amount";
    for (const char* updown : {"UpDown5", "UpDown16"}) {
        // Each up-down is set to its maximum when it sits at its minimum, and to its minimum
        // otherwise, so the click always changes the value.
        ed.gesture("click of", "", [&] {
            ed.store.setPosition(updown, ed.store.position(updown) == ed.store.entry(updown).minimum
                                             ? ed.store.entry(updown).maximum
                                             : ed.store.entry(updown).minimum);
            // UpDown5 is handled by ChangeType and UpDown16 by UpDown12Click.
            ed.call(std::string(updown) == "UpDown5" ? "ChangeType" : "UpDown12Click", updown);
        });
        EXPECT_TRUE(ed.history.canUndo()) << updown;
        // The history is cleared so the next up-down is judged alone.
        ed.history.clear();
    }
}

} // namespace
} // namespace vt
