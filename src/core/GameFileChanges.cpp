#include "veltrano/core/GameFileChanges.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/History.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/PendingChanges.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/WindowState.h"

#include <algorithm>

namespace vt {

namespace {

constexpr std::size_t kFirstImage = 3; // after the executable, the saved state and the archive
constexpr int kImageEntries = 33;

struct ImportedGameFiles {
    bool recorded = false;
    std::vector<std::string> paths;
    std::vector<FileFingerprint> prints;
    GameTables tables; // as the recorded files hold them
};

ImportedGameFiles& imported(Editor& ed) { return ed.ext<ImportedGameFiles>(); }
const ImportedGameFiles& imported(const Editor& ed) { return const_cast<Editor&>(ed).ext<ImportedGameFiles>(); }

bool sameQuick(const FileFingerprint& a, const FileFingerprint& b) {
    return a.present == b.present && a.size == b.size && a.modified == b.modified &&
           a.statusChanged == b.statusChanged && a.inode == b.inode && a.device == b.device;
}
// The same bytes, whatever the time says.
bool sameBytes(const FileFingerprint& a, const FileFingerprint& b) {
    return a.present == b.present && a.size == b.size && a.hash == b.hash;
}

// The arrows beside a caption change the value the caption shows: they are
// merged with it, and a conflict is named once, by the caption.
bool mergedKey(const Entry& e) {
    if (!pageOfKey(e.name).empty()) return true;
    auto [family, n] = ParameterStore::splitKey(e.name);
    return iequals(family, "UpDown");
}

Field valueField(Kind k) {
    switch (k) {
    case Kind::Text: return Field::Text;
    case Kind::Caption: return Field::Caption;
    case Kind::Colour: return Field::Colour;
    case Kind::Position: return Field::Position;
    case Kind::Index: return Field::Index;
    case Kind::Checked: return Field::Checked;
    case Kind::Picture: break;
    }
    return Field::Picture;
}

// Gives entry i the value `from` holds, running no rule. False when the
// value cannot be shown there (a list item the files no longer offer).
bool takeValue(ParameterStore& s, std::size_t i, const Entry& from) {
    const Entry& now = s.entries()[i];
    const std::string k = now.name;
    switch (from.kind) {
    case Kind::Text: s.setText(k, from.text, false); return true;
    case Kind::Caption: s.setCaption(k, from.text, false); return true;
    case Kind::Colour: s.setColour(k, from.colour, false); return true;
    case Kind::Position: s.setPosition(k, from.position, false); return true;
    case Kind::Checked: s.setChecked(now.name, from.checked, false); return true;
    case Kind::Index: {
        std::string item = valueText(from);
        if (item.empty()) {
            s.setIndex(k, -1, false);
            return true;
        }
        auto it = std::find(now.items.begin(), now.items.end(), item);
        if (it == now.items.end()) return false;
        s.setIndex(k, static_cast<int>(it - now.items.begin()), false);
        return true;
    }
    case Kind::Picture: break;
    }
    return false;
}

// Each raw value the user changed (mine against what was read) over what
// the files hold now. Most tables are made again from the fields at Apply
// All; the rest (the cockpit floats, the carshape names) follow this way.
template <class T> void takeChanged(T& out, const T& base, const T& mine) {
    if (!(mine == base)) out = mine;
}
template <class T, std::size_t N>
void takeChanged(std::array<T, N>& out, const std::array<T, N>& base, const std::array<T, N>& mine) {
    for (std::size_t i = 0; i < N; ++i) takeChanged(out[i], base[i], mine[i]);
}
void mergeTables(GameTables& t, const GameTables& b, const GameTables& m) {
    takeChanged(t.CameraRecords, b.CameraRecords, m.CameraRecords);
    takeChanged(t.ChaseY, b.ChaseY, m.ChaseY);
    takeChanged(t.ChaseZ, b.ChaseZ, m.ChaseZ);
    takeChanged(t.CockpitFloats, b.CockpitFloats, m.CockpitFloats);
    takeChanged(t.RimColours, b.RimColours, m.RimColours);
    takeChanged(t.ArmColours, b.ArmColours, m.ArmColours);
    takeChanged(t.HelmetPositions, b.HelmetPositions, m.HelmetPositions);
    takeChanged(t.TCamPositions, b.TCamPositions, m.TCamPositions);
    takeChanged(t.WheelPositions, b.WheelPositions, m.WheelPositions);
    takeChanged(t.WheelBase, b.WheelBase, m.WheelBase);
    takeChanged(t.CarshapeNames, b.CarshapeNames, m.CarshapeNames);
    takeChanged(t.QualifyingPower, b.QualifyingPower, m.QualifyingPower);
    takeChanged(t.RacePower, b.RacePower, m.RacePower);
    takeChanged(t.Abilities, b.Abilities, m.Abilities);
    takeChanged(t.Variations, b.Variations, m.Variations);
    takeChanged(t.FailureRates, b.FailureRates, m.FailureRates);
    takeChanged(t.GearCounts, b.GearCounts, m.GearCounts);
    takeChanged(t.DriverNumbers, b.DriverNumbers, m.DriverNumbers);
    takeChanged(t.DriverNames, b.DriverNames, m.DriverNames);
    takeChanged(t.TeamNames, b.TeamNames, m.TeamNames);
    takeChanged(t.EngineNames, b.EngineNames, m.EngineNames);
    takeChanged(t.TyreCodes, b.TyreCodes, m.TyreCodes);
    takeChanged(t.SecondTeamTyreName, b.SecondTeamTyreName, m.SecondTeamTyreName);
}

struct Conflict {
    std::string field, mine, theirs;
};

// The picture swaps of `names`, cycle by cycle of the arrangement (the
// entries whose pictures go round among themselves), against the pictures
// as Import All read them (`then`) and as they are now (`now`): untouched
// by the other writer, already made by it, or a conflict.
struct PictureCycles {
    std::vector<std::vector<int>> untouched, alreadyMade, conflicting;
};
PictureCycles pictureCycles(const std::vector<std::string>& names, const std::vector<FileFingerprint>& then,
                            const std::vector<FileFingerprint>& now) {
    PictureCycles out;
    if (static_cast<int>(names.size()) != kImageEntries || then.size() < kFirstImage + kImageEntries ||
        now.size() < kFirstImage + kImageEntries)
        return out;
    const std::vector<std::string> files = defaultImageNames();
    std::vector<int> source(kImageEntries);
    for (int e = 0; e < kImageEntries; ++e) {
        auto it = std::find(files.begin(), files.end(), names[static_cast<std::size_t>(e)]);
        source[static_cast<std::size_t>(e)] = it == files.end() ? e : static_cast<int>(it - files.begin());
    }
    auto thenOf = [&](int e) { return then[kFirstImage + static_cast<std::size_t>(e)]; };
    auto nowOf = [&](int e) { return now[kFirstImage + static_cast<std::size_t>(e)]; };
    std::vector<bool> seen(kImageEntries, false);
    for (int e = 0; e < kImageEntries; ++e) {
        if (seen[static_cast<std::size_t>(e)] || source[static_cast<std::size_t>(e)] == e) continue;
        std::vector<int> cycle;
        for (int c = e; !seen[static_cast<std::size_t>(c)] && cycle.size() < kImageEntries; c = source[static_cast<std::size_t>(c)]) {
            seen[static_cast<std::size_t>(c)] = true;
            cycle.push_back(c);
        }
        bool untouched = true, made = true;
        for (int c : cycle) {
            untouched = untouched && sameBytes(nowOf(c), thenOf(c));
            made = made && sameBytes(nowOf(c), thenOf(source[static_cast<std::size_t>(c)]));
        }
        (untouched ? out.untouched : made ? out.alreadyMade : out.conflicting).push_back(std::move(cycle));
    }
    return out;
}

void undoCycle(std::vector<std::string>& names, const std::vector<int>& cycle) {
    const std::vector<std::string> files = defaultImageNames();
    for (int e : cycle) names[static_cast<std::size_t>(e)] = files[static_cast<std::size_t>(e)];
}

// One line per field for the question; one sentence for the refusal.
std::string conflictLines(const std::vector<Conflict>& conflicts) {
    std::string s;
    for (const Conflict& c : conflicts) {
        s += "\n    " + c.field;
        if (!c.mine.empty() || !c.theirs.empty()) s += ": here " + c.mine + ", in the files " + c.theirs;
    }
    return s;
}
std::string conflictSentence(const std::vector<Conflict>& conflicts) {
    std::string s;
    for (const Conflict& c : conflicts) {
        s += (s.empty() ? " " : "; ") + c.field;
        if (!c.mine.empty() || !c.theirs.empty()) s += " (here " + c.mine + ", in the files " + c.theirs + ")";
    }
    return s;
}

// What the editor was before a merge, to go back to when it is cancelled
// or fails.
struct EditorBefore {
    EditSnapshot edit;
    std::vector<Entry> baseline;
    ImportedGameFiles files;
    WindowState window;
    explicit EditorBefore(Editor& ed)
        : edit(takeSnapshot(ed)), baseline(ed.importBaseline), files(imported(ed)), window(ed.window) {}
    void restore(Editor& ed) const {
        ed.imageFiles = edit.imageFiles;
        restoreSnapshot(ed, edit);
        ed.importBaseline = baseline;
        imported(ed) = files;
        ed.window = window;
        ongletsChange(ed.window, ed.window.activePage, &ed.store);
        // The archive's tyre table follows its fields again.
        if (ed.hasCommand("TyreTableFromKeys")) ed.call("TyreTableFromKeys");
        carRefresh(ed, ed.state.SelectedTeam);
        if (ed.view) ed.view->layoutChanged();
    }
};

} // namespace

std::vector<std::string> gameFilesToWatch(const Editor& ed) {
    if (ed.install.GameFolder.empty()) return {};
    std::vector<std::string> v{ed.executablePath(), ed.savedStatePath(), ed.carsWadPath()};
    std::string images = ed.gameImagesFolder();
    for (const std::string& n : defaultImageNames()) v.push_back(resolveCaseInsensitive(joinPath(images, n + ".gpi")));
    return v;
}

void recordGameFiles(Editor& ed, bool afterOwnWrite) {
    ImportedGameFiles& r = imported(ed);
    const ImportedGameFiles before = r;
    r.paths = gameFilesToWatch(ed);
    r.prints.clear();
    const std::string archive = ed.carsWadPath();
    for (std::size_t i = 0; i < r.paths.size(); ++i) {
        const std::string& p = r.paths[i];
        bool known = afterOwnWrite && before.recorded && i < before.paths.size() && before.paths[i] == p;
        FileFingerprint quick = known ? fingerprintFile(p, false) : FileFingerprint{};
        if (known && sameQuick(quick, before.prints[i])) r.prints.push_back(before.prints[i]);
        // The archive is only partly read and may be hundreds of megabytes:
        // its size, times and identity tell a change.
        else r.prints.push_back(fingerprintFile(p, p != archive));
    }
    r.tables = ed.tables;
    r.recorded = !r.paths.empty();
}

void recordArchiveInUse(Editor& ed) {
    constexpr std::size_t kArchive = 2; // its place in gameFilesToWatch
    ImportedGameFiles& r = imported(ed);
    if (!r.recorded || r.paths.size() <= kArchive) return;
    r.paths[kArchive] = ed.carsWadPath();
    r.prints[kArchive] = fingerprintFile(r.paths[kArchive], false);
}

std::vector<std::string> gameFilesChanged(const Editor& ed, bool quick) {
    const ImportedGameFiles& r = imported(ed);
    std::vector<std::string> out;
    if (!r.recorded) return out;
    for (std::size_t i = 0; i < r.paths.size(); ++i) {
        const FileFingerprint& was = r.prints[i];
        FileFingerprint now = fingerprintFile(r.paths[i], false);
        bool same = sameQuick(now, was);
        // A new time on the same bytes (a copy or a touch) is no change.
        if (!same && !quick && was.hashed && now.present && now.size == was.size)
            same = sameBytes(fingerprintFile(r.paths[i], true), was);
        if (!same) out.push_back(r.paths[i]);
    }
    return out;
}

bool catchUpWithGameFiles(Editor& ed) {
    if (gameFilesChanged(ed).empty()) return false;
    const EditorBefore before(ed);
    const std::vector<Entry>& base = before.baseline;
    const std::vector<Entry>& mine = before.edit.store;
    try {
        // The undo history ends only once the merge is made: a cancel leaves
        // the editor, steps included, as it was.
        importAllKeepingHistory(ed);
        if (!imported(ed).recorded) throw Error("The game files could not be read again.");
        // Theirs: what the files hold now.
        const std::vector<Entry> theirs = ed.store.snapshot();
        std::vector<Conflict> conflicts;
        std::vector<std::size_t> takeMine, conflicting;
        for (std::size_t i = 0; i < theirs.size() && i < base.size() && i < mine.size(); ++i) {
            if (!mergedKey(mine[i])) continue;
            std::string b = valueText(base[i]), m = valueText(mine[i]), t = valueText(theirs[i]);
            if (b == m || t == m) continue;
            if (t == b) {
                takeMine.push_back(i);
                continue;
            }
            conflicting.push_back(i);
            if (!pageOfKey(mine[i].name).empty()) conflicts.push_back({fieldName(mine[i].name), m, t});
        }
        std::vector<std::string> names = before.edit.state.ImageNames;
        PictureCycles cycles = pictureCycles(names, before.files.prints, imported(ed).prints);
        for (const auto& c : cycles.alreadyMade) undoCycle(names, c);
        if (!cycles.conflicting.empty()) {
            for (const PictureSwap& s : pendingPictureSwaps(ed, names)) {
                bool touches = false;
                for (const auto& c : cycles.conflicting)
                    for (int e : c) touches = touches || std::find(s.entries.begin(), s.entries.end(), e) != s.entries.end();
                if (touches) conflicts.push_back({s.field, "", ""});
            }
        }
        bool keepMine = true;
        if (!conflicts.empty()) {
            std::string text = "Since Import All another program changed these values in the game files, and you "
                               "changed them too:\n" +
                               conflictLines(conflicts) +
                               "\n\nKeep yours (Keep Mine) or the files' (Keep Theirs), for all of them?";
            ConflictChoice c = ed.dialogs.askConflicts(text);
            if (c == ConflictChoice::Cancel)
                throw Error("Changed both here and in the game files since Import All:" + conflictSentence(conflicts) +
                            ".\nThe question was cancelled; the editor keeps your changes.");
            keepMine = c == ConflictChoice::KeepMine;
        }
        if (!keepMine)
            for (const auto& c : cycles.conflicting) undoCycle(names, c);
        // The user's values over the files' new content, then each value's
        // rule as an edit runs it, so that what follows from it (raw tables,
        // the archive's tyre table, labels) follows again.
        std::vector<std::size_t> set = takeMine;
        if (keepMine) set.insert(set.end(), conflicting.begin(), conflicting.end());
        std::sort(set.begin(), set.end());
        mergeTables(ed.tables, before.files.tables, before.edit.tables);
        int live = ed.state.LiveUpdates;
        ed.state.LiveUpdates = 0;
        std::vector<std::size_t> ruled;
        for (std::size_t i : set)
            if (takeValue(ed.store, i, mine[i])) ruled.push_back(i);
        if (!keepMine) ruled.insert(ruled.end(), conflicting.begin(), conflicting.end());
        ed.state.LiveUpdates = std::max(live, 1);
        for (std::size_t i : ruled) ed.store.runRule(ed.store.entries()[i].name, valueField(ed.store.entries()[i].kind));
        // A rule may have set another of the user's values meanwhile.
        ed.state.LiveUpdates = 0;
        for (std::size_t i : set) takeValue(ed.store, i, mine[i]);
        ed.state.LiveUpdates = std::max(live, 1);
        if (names.size() == ed.state.ImageNames.size()) ed.state.ImageNames = names;
        ed.state.ImageSwapQueue = imageSwapsNeeded(ed.state.ImageNames);
        // The window as the user left it (the calculator's button says so too).
        ed.window = before.window;
        ongletsChange(ed.window, ed.window.activePage, &ed.store);
        ed.state.SelectedCamera = before.edit.state.SelectedCamera;
        highSelCam(ed);
        carRefresh(ed, before.edit.state.SelectedTeam);
        if (ed.view) ed.view->layoutChanged();
        ed.history.clear();
    } catch (...) {
        before.restore(ed);
        throw;
    }
    return true;
}

bool withMergedGameWrite(Editor& ed, const std::function<void(GameWriteTransaction&)>& f) {
    // Another program's changes are read (under the lock, as Import All
    // reads) and merged, and any question about values both changed asked,
    // before the writer lock is taken for the write: no other writer waits
    // on an open question. Under that lock, only what changed since is
    // merged again.
    bool merged = !gameWriteOpen(ed) && catchUpWithGameFiles(ed);
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        merged = catchUpWithGameFiles(ed) || merged;
        f(tx);
        tx.onCommitted([&ed] { recordGameFiles(ed, true); });
    });
    return merged;
}

bool importKeepingChanges(Editor& ed) {
    // The files are read under the writer lock, as Import All reads them;
    // a question about values both changed comes once it is released.
    if (!catchUpWithGameFiles(ed)) {
        ed.setStatus("The game files are as Import All read them.");
        return false;
    }
    std::size_t n = pendingCount(ed);
    ed.setStatus("Import Done; " + std::to_string(n) + (n == 1 ? " change of yours is" : " changes of yours are") +
                 " still pending.");
    return true;
}

} // namespace vt
