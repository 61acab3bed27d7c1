/*
 * Reads the cars archive's directory, fills each team's carshape selector with the archive's
 * carshape names, and maps each team's stored carshape name onto a selector index. readDirectory
 * must run before applyCarshapeNames, because the latter reads the names the former leaves in the
 * shared WadState archive. The two change handlers react to edits. A selector change copies the
 * chosen name back into the team table and rechecks textures. A team-name edit reloads the
 * virtual-camera fields and relabels the captions that show that team.
 */
#include "veltrano/wad/CarshapeSlots.h"

#include "veltrano/core/PrintableText.h"
#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/wad/WadState.h"

namespace vt {

namespace {
const char* const kNoArchive = "Sorry but as the cars wad can't be found, car shapes won't be displayed";
// Fallback index for a team whose name is not in the archive. It is the ninth entry, so it exists
// only when the archive lists more than eight names.
constexpr std::size_t kDefaultCarshape = 8;

// Every team selector and the delete-team list get the same list. Each team selector's index is
// reset to -1, so no old index points into the replaced list.
void setSelectorItems(Editor& ed, const std::vector<std::string>& items) {
    for (int t = 0; t < kTeams; ++t) {
        ed.store.setItems(key("lmdSlot", t), items);
        ed.store.setIndex(key("lmdSlot", t), -1, false);
    }
    ed.store.setItems("LMDDelTeam", items);
}
} // namespace

bool readDirectory(Editor& ed) {
    WadState& w = wadState(ed);
    std::string path = ed.carsWadPath();
    // The archive is reset before the existence check, so a missing file leaves no names from an
    // earlier read. The path is still kept.
    w.archive = WadArchive{};
    w.archive.path = path;
    w.missingTextures.clear();
    // A missing file returns false without touching the selectors. The warning appears only when
    // LiveUpdates is 1.
    if (!fileFound(path)) {
        if (ed.state.LiveUpdates == 1) ed.warn(kNoArchive);
        return false;
    }
    try {
        w.archive = readWadDirectory(path);
    } catch (const FormatError& e) {
        // A damaged archive offers no carshapes at all.
        w.archive = WadArchive{};
        w.archive.path = path;
        setSelectorItems(ed, {});
        ed.warn(std::string(e.what()) + "\r\nCar shapes won't be displayed.");
        return false;
    }
    // Selectors list the names in archive order, so a selector index is also a position in
    // carshapeNames.
    setSelectorItems(ed, w.archive.carshapeNames);
    return true;
}

// Looks up each team's wanted name case-insensitively and takes the first match. A team without a
// match falls back to index 8, or to -1 when the archive holds eight names or fewer. With 11 names
// a missed team selects index 8; with 8 names it selects -1. A single warning covers all missed
// teams.
void applyCarshapeNames(Editor& ed) {
    const std::vector<std::string>& names = wadState(ed).archive.carshapeNames;
    bool missed = false;
    for (int t = 0; t < kTeams; ++t) {
        const std::string& wanted = ed.tables.CarshapeNames[static_cast<std::size_t>(t)];
        int found = -1;
        for (std::size_t i = 0; i < names.size() && found < 0; ++i)
            if (iequals(names[i], wanted)) found = static_cast<int>(i);
        if (found < 0) {
            missed = true;
            found = names.size() > kDefaultCarshape ? static_cast<int>(kDefaultCarshape) : -1;
        }
        // Selecting by program leaves CarshapeNames[t] as it is.
        ed.store.setIndex(key("lmdSlot", t), found, false);
    }
    // Records whether any team fell back, for other code to read.
    ed.state.missingCarshape = missed;
    if (!missed) return;
    if (names.size() > kDefaultCarshape)
        ed.warn("Some carshapes were not found in the cars.wad.\rThey will be replaced by " + printable(names[kDefaultCarshape]) +
                   " carshape.");
    else
        ed.warn("Some carshapes were not found in the cars.wad.\rThe cars wad holds fewer than nine carshapes, so "
                   "there is no default carshape: these teams won't be displayed.");
}

// Team indices outside 0..kTeams-1 are ignored. The car is refreshed before the table is updated.
// An empty selection keeps the team's previous carshape name. Textures are checked again because
// the new carshape may name other textures.
void lmdSlot9Change(Editor& ed, int t) {
    if (t < 0 || t >= kTeams) return;
    carRefresh(ed, t);
    std::string name = ed.store.selectedItem(key("lmdSlot", t));
    if (!name.empty()) ed.tables.CarshapeNames[static_cast<std::size_t>(t)] = name;
    checkMissingTextures(ed);
}

// The six virtual-camera fields use keys built from 104, 114, up to 154. They are reloaded from
// settings, with defaults where a value is absent, even when the team index is out of range.
void lmdSlot0Change(Editor& ed, int t) {
    using namespace settings_names;
    for (int i = 0; i < 6; ++i)
        ed.store.setText(key("LMDEdit", 104 + 10 * i),
                         ed.settings.readString(kSection, kVirtualCam[i]).value_or(kVirtualCamDefaults[i]));
    if (t < 0 || t >= kTeams) return;
    const std::string& text = ed.store.text(key("LMDTN", t));
    // An empty edit keeps the previous team name, so the captions go on showing it.
    if (!text.empty()) ed.tables.TeamNames[static_cast<std::size_t>(t)] = text;
    std::string label = mister(ed.tables.TeamNames[static_cast<std::size_t>(t)]);
    // The label goes onto three panels, at 46 + t, 150 + t and 115 + t. The save form's label is
    // numbered from 1, hence t + 1.
    for (int base : {46, 150, 115}) ed.store.setCaption(key("Panel", base + t), label);
    ed.store.setCaption(key("TFormSave.Label", t + 1), label);
}

} // namespace vt
