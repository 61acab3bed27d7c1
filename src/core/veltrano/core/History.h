#pragma once
// Undo and redo. One user action is one step: a step keeps the whole editing
// state (store, raw tables, editor state, preview state) as it was before and
// after the action. Gestures nest; only the outermost one records a step:
// when it changed a value, or when it was an action that completed (an
// operation button, a default, a load that reported on the status line) even
// if that left every value as it was. Choosing the operands of an operation
// (its teams, drivers, images, amount), the sort order or a page changes no
// value. Consecutive typing in one field merges into one step.
#include "veltrano/core/EditorState.h"
#include "veltrano/core/GameTables.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/PreviewState.h"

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
    explicit History(Editor& ed) : ed_(ed) {}

    // Starts a gesture named for the menu ("Default Cams", "drag of LMDEdit14").
    // A non-empty mergeKey merges the step into the previous one when that
    // had the same key and nothing was undone in between.
    void begin(const std::string& name, const std::string& mergeKey = {});
    // Ends the gesture; records a step when a value changed or an action
    // was noted.
    void end();
    // The running gesture is an action that completed: it makes a step even
    // when it changed no value. Outside a gesture it does nothing.
    void noteAction() { if (depth_ > 0 && !restoring_) action_ = true; }
    // Drops every step (Import All, operations that change the files read).
    void clear();
    bool recording() const { return depth_ > 0; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::string undoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string redoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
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

    Editor& ed_;
    std::vector<Step> undo_, redo_;
    int depth_ = 0;
    std::string name_, mergeKey_;
    EditSnapshot before_;
    bool mergeOpen_ = false;
    bool restoring_ = false;
    bool action_ = false;
};

// The readable name of a handler for the menu: "DefaultCams" -> "Default Cams".
std::string stepNameOf(const std::string& handler);

} // namespace vt
