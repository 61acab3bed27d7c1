#include "veltrano/core/History.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/ImageArrangement.h"

#include <utility>

namespace vt {

EditSnapshot takeSnapshot(const Editor& ed) {
    return {ed.store.snapshot(), ed.tables, ed.state, ed.preview, ed.imageFiles};
}

void restoreSnapshot(Editor& ed, const EditSnapshot& s) {
    int frames = ed.state.LiveUpdates;
    ed.store.restore(s.store);
    ed.tables = s.tables;
    ed.state = s.state;
    ed.state.LiveUpdates = frames;
    if (!s.imageFiles.empty() && s.imageFiles != ed.imageFiles) {
        // Apply All has moved pictures between the files since: show the
        // same pictures from where they are now, and let the next Apply All
        // bring the files to them.
        ed.state.ImageNames = rebaseImageNames(s.state.ImageNames, s.imageFiles, ed.imageFiles);
        ed.state.ImageSwapQueue = imageSwapsNeeded(ed.state.ImageNames);
    }
    unsigned base = ed.preview.listBase;
    bool cockpit = ed.preview.lastCockpitView;
    ed.preview = s.preview;
    ed.preview.listBase = base;
    ed.preview.lastCockpitView = cockpit;
    ed.preview.wheelsDirty = ed.preview.dashDirty = ed.preview.bodyDirty = true;
    // The pictures came back with the store: a picture stays the same
    // wherever its file has moved, so no file is read again.
    ed.requestRedraw();
    if (ed.view) ed.view->layoutChanged();
}

namespace {
// The operands of the operations (with the wording around the team lists)
// and the order of the performance list: choosing them is not an edit of the
// game's data.
bool isOperand(const std::string& key) {
    static const char* const keys[] = {"LMDTeam1", "LMDTeam2",  "LMDTeamOp", "Label1",      "Label2",
                                       "SwapDrivers1", "SwapDrivers2", "SwapD1", "SwapD2", "LMDImage1",
                                       "LMDImage2", "LMDItem", "LMDEvent",  "LMDAmount",   "LMDSort",
                                       "LMDPerflist"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// A value as the user set it (not its marks, range or picture).
bool sameValue(const Entry& x, const Entry& y) {
    return x.text == y.text && x.colour == y.colour && x.position == y.position && x.index == y.index &&
           x.items == y.items && x.checked == y.checked && x.enabled == y.enabled;
}

// Every entry but the status line equal; with `withMarks` also the range, the
// red marks and the highlights. Pictures are shown from the image files by
// the selected team and the image names, which are compared; they are not values.
bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b, bool withMarks) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Entry& x = a[i];
        const Entry& y = b[i];
        if (x.name == "Status") continue;
        if (!sameValue(x, y) && (withMarks || !isOperand(x.name))) return false;
        if (withMarks && (x.minimum != y.minimum || x.maximum != y.maximum || x.marked != y.marked ||
                          x.highlighted != y.highlighted))
            return false;
    }
    return true;
}

// Whether a gesture changed a value (as opposed to a selection, an operand,
// a highlight or a mark).
bool valuesChanged(const EditSnapshot& a, const EditSnapshot& b) {
    return !(a.tables == b.tables) || a.state.ImageNames != b.state.ImageNames ||
           a.state.ImageSwapQueue != b.state.ImageSwapQueue || a.state.TeamLabels != b.state.TeamLabels ||
           !sameEntries(a.store, b.store, false);
}
} // namespace

bool sameEdit(const EditSnapshot& a, const EditSnapshot& b) {
    if (!(a.tables == b.tables)) return false;
    EditorState sa = a.state, sb = b.state;
    sa.LiveUpdates = sb.LiveUpdates = 0;
    if (!(sa == sb)) return false;
    PreviewState pa = a.preview, pb = b.preview;
    for (PreviewState* p : {&pa, &pb}) {
        p->wheelsDirty = p->dashDirty = p->bodyDirty = false;
        p->cockpitView = p->lastCockpitView = false;
        p->listBase = 0;
    }
    if (!(pa == pb)) return false;
    return sameEntries(a.store, b.store, true);
}

void History::begin(const std::string& name, const std::string& mergeKey) {
    if (restoring_) return;
    if (depth_++ > 0) return;
    name_ = name;
    mergeKey_ = mergeKey;
    action_ = false;
    interrupted_ = false;
    before_ = takeSnapshot(ed_);
}

void History::end() {
    if (restoring_ || depth_ == 0) return;
    if (depth_ == 1 || (depth_ == 2 && drag_ != 0 && interrupted_)) {
        // The outermost gesture ends, or the command that showed a dialog in
        // the middle of a drag returned: that drag's release went to the dialog.
        finish();
        return;
    }
    --depth_;
}

void History::finish() {
    depth_ = 0;
    drag_ = 0;
    EditSnapshot after = takeSnapshot(ed_);
    bool action = std::exchange(action_, false);
    // After a dialog the next keystroke is a new step.
    bool interrupted = std::exchange(interrupted_, false);
    if (!valuesChanged(before_, after) && !action) {
        // Nothing to undo; typing in another field after it starts a new step.
        if (interrupted || mergeKey_.empty() || undo_.empty() || undo_.back().mergeKey != mergeKey_) mergeOpen_ = false;
        before_ = {};
        return;
    }
    if (!mergeKey_.empty() && mergeOpen_ && !undo_.empty() && undo_.back().mergeKey == mergeKey_) {
        undo_.back().after = std::move(after);
    } else {
        undo_.push_back({name_, mergeKey_, std::move(before_), std::move(after)});
    }
    mergeOpen_ = !mergeKey_.empty() && !interrupted;
    redo_.clear();
    before_ = {};
    changed();
}

History::Ticket History::beginDrag(const std::string& name) {
    if (restoring_) return 0;
    finishOpenDrag(); // its release never came
    if (depth_ > 0) {
        // Part of the gesture running now, which ends on its own.
        return 0;
    }
    mergeOpen_ = false;
    begin(name);
    drag_ = ++lastTicket_;
    return drag_;
}

void History::endDrag(Ticket t) {
    if (!dragOpen(t)) return;
    if (depth_ == 1) finish();
    else interrupted_ = true; // a command inside it is still running: it ends with that
}

void History::interrupt() {
    if (restoring_) return;
    if (depth_ == 0) {
        mergeOpen_ = false;
        return;
    }
    // The running gesture still merges as it would; the one after it does not.
    interrupted_ = true;
    finishOpenDrag();
}

void History::clear() {
    if (drag_ != 0) {
        // What the drag started from is gone with the steps.
        depth_ = 0;
        drag_ = 0;
        before_ = {};
        action_ = interrupted_ = false;
    }
    undo_.clear();
    redo_.clear();
    mergeOpen_ = false;
    changed();
}

void History::undo() {
    finishOpenDrag();
    if (undo_.empty() || depth_ > 0) return;
    Step s = std::move(undo_.back());
    undo_.pop_back();
    restoring_ = true;
    restoreSnapshot(ed_, s.before);
    restoring_ = false;
    redo_.push_back(std::move(s));
    mergeOpen_ = false;
    changed();
}

void History::redo() {
    finishOpenDrag();
    if (redo_.empty() || depth_ > 0) return;
    Step s = std::move(redo_.back());
    redo_.pop_back();
    restoring_ = true;
    restoreSnapshot(ed_, s.after);
    restoring_ = false;
    undo_.push_back(std::move(s));
    mergeOpen_ = false;
    changed();
}

std::string stepNameOf(const std::string& handler) {
    std::string h = handler;
    auto dot = h.find('.');
    if (dot != std::string::npos) h = h.substr(dot + 1);
    for (const char* suffix : {"Click", "Change", "Button"}) {
        std::string s(suffix);
        if (h.size() > s.size() && h.compare(h.size() - s.size(), s.size(), s) == 0) h.erase(h.size() - s.size());
    }
    std::string out;
    for (std::size_t i = 0; i < h.size(); ++i) {
        char c = h[i];
        bool upper = c >= 'A' && c <= 'Z';
        bool prevLower = i > 0 && h[i - 1] >= 'a' && h[i - 1] <= 'z';
        if (upper && prevLower) out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

} // namespace vt
