/*
 * Lists edits not yet written to the game files. It compares each store entry with the import
 * baseline, groups each difference under the page that writes it, and adds one row per picture
 * swap the current image names need. confirmLosingPending counts these rows and asks through the
 * editor's dialogs whether to apply, discard or cancel before an action that would lose them.
 */
#include "veltrano/core/PendingChanges.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/Paths.h"

#include <cstdio>

namespace vt {

// Families are matched ignoring ASCII case, and for LMDEDIT keys the number from splitKey picks
// the page: "LMDEDIT70" gives "Details" and "LMDEDIT5" gives "Cameras". An empty result means the
// key is not listed.
std::string pageOfKey(const std::string& key) {
    auto [family, n] = ParameterStore::splitKey(key);
    std::string f = toLower(family);
    if (f == "lmdedit") {
        if (n == 107) return "Drivers";
        if (n == 103) return "";
        // Detail columns 6..9 of every camera row live on the Details page.
        if ((n >= 61 && n <= 100) || n >= 165) return "Details";
        return "Cameras";
    }
    if (f == "lmdsw" || f == "lmddb" || f == "lmdtc" || f == "lmdhp" || f == "lmdew" || f == "lmdtp") return "Positions";
    if (f == "panelac" || f == "panelrc" || f == "paneltt" || f == "lmdtn" || f == "lmden" || f == "lmdpq" ||
        f == "lmdpr" || f == "lmdfa" || f == "panelcg")
        return "Teams";
    // The arrows beside the tyre brand and gear captions change the value
    // the caption shows, which lists the change once.
    if (f == "updown") return "";
    if (f == "lmdnb" || f == "lmddn" || f == "lmdqa" || f == "lmdqv" || f == "lmdra" || f == "lmdrv") return "Drivers";
    if (f == "lmdslot" || f == "swlod" || f == "swftyre" || f == "swrtyre" || f == "swhelmet") return "Carshapes";
    return "";
}

// Colours keep red in the low byte, so 0x0000FF prints as "#FF0000". An index outside the items,
// and any picture, give empty text.
std::string valueText(const Entry& e) {
    switch (e.kind) {
    case Kind::Text:
    case Kind::Caption: return e.text;
    case Kind::Colour: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", e.colour & 0xFF, (e.colour >> 8) & 0xFF, (e.colour >> 16) & 0xFF);
        return buf;
    }
    case Kind::Position: return std::to_string(e.position);
    case Kind::Index: return e.index >= 0 && e.index < static_cast<int>(e.items.size()) ? e.items[e.index] : std::string();
    case Kind::Checked: return e.checked ? "checked" : "unchecked";
    case Kind::Picture: return {};
    }
    return {};
}

std::vector<PendingChange> pendingChanges(const Editor& ed) {
    std::vector<PendingChange> rows;
    const auto& now = ed.store.entries();
    const auto& base = ed.importBaseline;
    // Entries are paired by position, which holds only while the baseline follows this store's
    // order; entries past the shorter list are not compared.
    for (std::size_t i = 0; i < now.size() && i < base.size(); ++i) {
        const Entry& e = now[i];
        std::string page = pageOfKey(e.name);
        if (page.empty()) continue; // labels, status, selectors of operations: Apply All writes none of them
        // Comparing shown text means a change the text cannot show, such as a picture, yields no
        // row.
        std::string a = valueText(base[i]), b = valueText(e);
        if (a != b) rows.push_back({page, fieldName(e.name), e.name, a, b});
    }
    for (PictureSwap& s : pendingPictureSwaps(ed, ed.state.ImageNames)) rows.push_back({"Images", std::move(s.field), {}, {}, {}});
    return rows;
}

namespace {
std::string teamLabel(const Editor& ed, int t) {
    if (t < 0 || t >= kTeams) return {};
    // TeamLabels are used only when they name every team; otherwise the table name goes through
    // mister.
    if (ed.state.TeamLabels.size() == static_cast<std::size_t>(kTeams)) return ed.state.TeamLabels[static_cast<std::size_t>(t)];
    return mister(ed.tables.TeamNames[static_cast<std::size_t>(t)]);
}
std::string driverLabel(const Editor& ed, int d) {
    if (d < 0 || d >= kDrivers) return {};
    return mister(ed.tables.DriverNames[static_cast<std::size_t>(d)]);
}
} // namespace

std::vector<PictureSwap> pendingPictureSwaps(const Editor& ed, const std::vector<std::string>& names) {
    std::vector<PictureSwap> out;
    const std::vector<std::string> identity = defaultImageNames();
    for (ImageSwap s : imageSwapsNeeded(names)) {
        std::string what;
        // Values from 20 up are driver numbers offset by 20; equal values name one team whose two
        // drivers swap.
        if (s.first >= 20) what = "Swap " + driverLabel(ed, s.first - 20) + " and " + driverLabel(ed, s.second - 20) + " pictures";
        else if (s.first == s.second) what = "Swap the " + teamLabel(ed, s.first) + " drivers' pictures";
        else what = "Swap " + teamLabel(ed, s.first) + " and " + teamLabel(ed, s.second) + " pictures";
        // Applies the swap to the identity list and records each slot it moved.
        std::vector<std::string> moved = identity;
        exchangeImageEntries(moved, s);
        PictureSwap p{std::string("Images") + kNameSeparator + what, {}};
        for (std::size_t e = 0; e < moved.size(); ++e)
            if (moved[e] != identity[e]) p.entries.push_back(static_cast<int>(e));
        out.push_back(std::move(p));
    }
    return out;
}

std::size_t pendingCount(const Editor& ed) { return pendingChanges(ed).size(); }

// Returns true when the caller may go on: nothing is pending, the user chose Discard, or the
// command run for ApplyAll returned true. With one pending change the text reads "1 change has not
// been applied…".
bool confirmLosingPending(Editor& ed, const std::string& what) {
    std::size_t n = pendingCount(ed);
    if (n == 0) return true;
    std::string text = std::to_string(n) + (n == 1 ? " change has" : " changes have") +
                       " not been applied to the game files yet.\nApply All before " + what + "?";
    switch (ed.dialogs.askPending(text)) {
    case PendingChoice::ApplyAll: return ed.runCommand("ExportClick");
    case PendingChoice::Discard: return true;
    case PendingChoice::Cancel: break;
    }
    return false;
}

} // namespace vt
