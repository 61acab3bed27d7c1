#pragma once
// Undo and redo. One user action is one step: a step keeps the whole editing
// state (store, raw tables, editor state, preview state) as it was before and
// after the action. Gestures nest; only the outermost one records a step:
// when it changed a value, or when it was an action that completed (an
// operation button, a default, a load that reported on the status line) even
// if that left every value as it was. Choosing the operands of an operation
// (its teams, drivers, images, amount), the sort order or a page changes no
// value. Consecutive typing in one field merges into one step. A drag is a
// gesture whose end comes with a later event; since a dialog or another
// window may take that event, the history never waits on it for long: the
// next dialog, press, Undo, Redo or Import All ends an open drag.
#include "veltrano/core/EditorState.h"
#include "veltrano/core/GameTables.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/PreviewState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vt {

class Editor;

struct EditSnapshot {
    std::vector<Entry> store;
    GameTables tables;
    EditorState state;
    PreviewState preview;
    // What the image files held when the snapshot was taken: the image names
    // of `state` are read against it.
    std::vector<std::string> imageFiles;
};

// Takes and restores snapshots of an editor's state. Restoring keeps the
// preview's frame counter (LiveUpdates) and makes the preview recompile. The
// pictures come back with the store; when Apply All has swapped image files
// since the snapshot, the image names are read against the files as they are
// now and the swaps the next Apply All needs are queued.
EditSnapshot takeSnapshot(const Editor& ed);
void restoreSnapshot(Editor& ed, const EditSnapshot& s);
// Equal for undo purposes: ignores the status line, the frame counter and
// the preview's compile flags.
bool sameEdit(const EditSnapshot& a, const EditSnapshot& b);

class History {
public:
    // Names one drag for endDrag; 0 names none.
    using Ticket = std::uint64_t;

    explicit History(Editor& ed) : ed_(ed) {}

    // Starts a gesture named for the menu ("Default Cams", "drag of LMDEdit14").
    // A non-empty mergeKey merges the step into the previous one when that
    // had the same key and nothing was undone in between.
    void begin(const std::string& name, const std::string& mergeKey = {});
    // Ends the gesture; records a step when a value changed or an action
    // was noted.
    void end();
    // Starts a gesture that spans several events: a mouse drag, from the
    // press to the release. A drag still open from an earlier press lost its
    // release: it ends first. Inside another gesture a drag is part of that
    // one (ticket 0). Returns the ticket endDrag takes.
    Ticket beginDrag(const std::string& name);
    // Ends the drag of the ticket; nothing when that drag has ended already
    // (a dialog, a later press, Undo or Import All ended it).
    void endDrag(Ticket t);
    // True while the drag of the ticket is open.
    bool dragOpen(Ticket t) const { return t != 0 && t == drag_; }
    // A dialog or another window takes the user's mouse and keys now: the
    // keystroke after it starts a new step, and an open drag, whose release
    // will not come, ends as soon as the command that showed the dialog has
    // returned (at once when none runs).
    void interrupt();
    // The running gesture is an action that completed: it makes a step even
    // when it changed no value. Outside a gesture it does nothing.
    void noteAction() { if (depth_ > 0 && !restoring_) action_ = true; }
    // Drops every step (Import All, operations that change the files read),
    // and an open drag with them.
    void clear();
    bool recording() const { return depth_ > 0; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::string undoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string redoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
    // Both end an open drag first (its release was lost, or the keyboard
    // asked in the middle of it).
    void undo();
    void redo();
    // Breaks keystroke merging (focus left the field, another gesture ran).
    void breakMerge() { mergeOpen_ = false; }
    // Called whenever the history changed (menu captions).
    std::function<void()> onChanged;

private:
    struct Step {
        std::string name;
        std::string mergeKey;
        EditSnapshot before, after;
    };
    void changed() { if (onChanged) onChanged(); }
    // Closes the outermost gesture, whatever its depth: records its step.
    void finish();
    // Ends a drag left open at the outermost level.
    void finishOpenDrag() { if (drag_ != 0 && depth_ == 1) finish(); }

    Editor& ed_;
    std::vector<Step> undo_, redo_;
    int depth_ = 0;
    std::string name_, mergeKey_;
    EditSnapshot before_;
    bool mergeOpen_ = false;
    bool restoring_ = false;
    bool action_ = false;
    bool interrupted_ = false; // a dialog came up during the outermost gesture
    Ticket drag_ = 0;          // the open drag (the outermost gesture); 0: none
    Ticket lastTicket_ = 0;
};

// The readable name of a handler for the menu: "DefaultCams" -> "Default Cams".
std::string stepNameOf(const std::string& handler);

} // namespace vt
