/*
 * Turns an editor action into the caption that a history step or the status line shows.
 * commandStepName lower-cases the handler and checks it in this order: the fixed caption table,
 * the handlers that edit or drag their sender field, then handlers whose caption names the current
 * choices in the store's lists, and last the handler name split into words. The typing, drag and
 * change helpers name a field through fieldName, and changeStepName sends each arrow control to
 * the caption it adjusts. The code only reads the Editor's store, and each lookup is guarded by
 * has(), so a missing key gives a generic caption instead.
 */
#include "veltrano/core/StepNames.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/History.h"
#include "veltrano/core/Paths.h"

#include <map>

namespace vt {

namespace {

// Commands whose caption does not depend on their operands (lower-case handler names).
const std::map<std::string, std::string>& fixedCaptions() {
    // Built once on the first call, as a function-local static. Keys must be lower case because
    // commandStepName lowers the handler before the lookup. Several handlers share one caption:
    // both "import" and "importclick" give "Import All".
    static const std::map<std::string, std::string> m = {
        {"defaultall1click", "Default All"},
        {"defaultall", "Default All"},
        {"defaultarmbutton", "Default Arms"},
        {"defaultrimbutton", "Default Rims"},
        {"defaultbrands", "Default Brands"},
        {"defaultcams", "Default Cameras"},
        {"defaultcockpit", "Default Cockpit"},
        {"defaulttcam", "Default T-Cam"},
        {"defaulthelmet", "Default Helmet"},
        {"defaultextsw", "Default Wheel"},
        {"defaulttpclick", "Default Wheel Positions"},
        {"defaulttname", "Default Team Names"},
        {"defaulttdata", "Default Team Datas"},
        {"defaultdname", "Default Driver Names"},
        {"defaultddata", "Default Driver Datas"},
        {"defaultteam", "Default Carshapes"},
        {"lmdbutton13click", "Default Ratio BHP/Ability"},
        {"loadquillonfile1click", "Load Team File"},
        {"readteamfile", "Load Team File"},
        {"readcameraset", "Load Camera Set"},
        {"loadtyreset", "Load Tyre Set"},
        {"loadperformancefile1click", "Load Performance File"},
        {"lmdbuttonpanel1buttonclick", "Quick Camera"},
        {"switchclick", "Rear/Front Cam"},
        {"perfsbuttonclick", "Performance Calculator"},
        {"lmdf1yearchange", "Season Order"},
        {"lmdteamopchange", "Copy or Swap"},
        {"lmdsortchange", "Sort by"},
        {"lmdperflistheadersectionclick", "Sort Performance List"},
        {"panel115click", "Team Choice"},
        {"panel25click", "Camera Choice"},
        {"lmdcolor0change", "Team Choice"},
        {"downgl", "Preview View"},
        {"movegl", "Preview View"},
        {"upgl", "Preview View"},
        {"tformsave.lmdbutton2click", "Select All to Save"},
        {"perfcalc", "Performance Calculator"},
        {"ongletschange", "Page Change"},
        // Commands that record no step; their names head their failures in the status line.
        {"import", "Import All"},
        {"importclick", "Import All"},
        {"exportclick", "Apply All"},
        {"manualgp4path1click", "Change GP4 Path"},
        {"manualcarswad1click", "Change Cars wad Path"},
        {"changeimagespath1click", "Change Images Path"},
        {"lmdbutton15click", "Delete Carshape Files"},
        {"savequillonfile1click", "Save Team File"},
        {"tformsave.lmdbutton1click", "Save Team File"},
        {"saveperformancefile1click", "Save Performance File"},
        {"showmissingtexturelist1click", "Show Cars Wad Missing Textures"},
        {"undo", "Undo"},
        {"redo", "Redo"},
        {"quit1click", "Quit"},
        {"formclose", "Quit"},
    };
    return m;
}

// Handlers that change the field that sent them: named by that field.
bool changesSender(const std::string& lower) {
    // Matched by exact string equality in a linear scan, so every entry must stay lower case to
    // match the lowered handler.
    static const char* const names[] = {"change",          "change2",        "changesw",       "changetp",
                                        "lmdchangehelmet", "changetype",     "updown12click",  "lmdslot9change",
                                        "lmdslot0change",  "lmdbhpchange",   "lmdabilitychange", "lmdvarchange",
                                        "lmdnb0change",    "lmddriverchange", "lmdedit107change"};
    for (const char* n : names)
        if (lower == n) return true;
    return false;
}

// Press, move and release handlers in three sets (plain, sw, tp). Each one names its step as a
// drag of the sender field.
bool dragsSender(const std::string& lower) {
    static const char* const names[] = {"clicdown", "move", "clicup", "clicdownsw", "movesw", "clicupsw",
                                        "clicdowntp", "movetp", "clicuptp"};
    for (const char* n : names)
        if (lower == n) return true;
    return false;
}

// The item a list shows, "" when none is chosen.
std::string chosen(const Editor& ed, const char* key) {
    if (!ed.store.has(key)) return {};
    const Entry& e = ed.store.entry(key);
    // An index of -1, an index past the end, or an empty item list all give "" rather than reading
    // out of range.
    return e.index >= 0 && e.index < static_cast<int>(e.items.size()) ? e.items[e.index] : std::string();
}

std::string pair(const std::string& verb, const std::string& a, const std::string& joint, const std::string& b) {
    // If either side has nothing chosen, the caption falls back to the bare verb. For example,
    // pair("Swap", "Team 1", "and", "") gives "Swap".
    if (a.empty() || b.empty()) return verb;
    return verb + " " + a + " " + joint + " " + b;
}

} // namespace

std::string typingStepName(const std::string& key) { return "typing in " + fieldName(key); }
std::string dragStepName(const std::string& key) { return "drag of " + fieldName(key); }
std::string changeStepName(const std::string& key) {
    // The arrows beside a caption change the value the caption shows.
    auto [family, n] = ParameterStore::splitKey(key);
    // UpDown1..11 adjust PanelTT21..31 and UpDown12..22 adjust PanelCG0..10, as registerStoreKeys
    // pairs them. For example, UpDown3 is named after PanelTT23 and UpDown14 after PanelCG2.
    if (iequals(family, "UpDown") && n >= 1 && n <= 11) return "change of " + fieldName("PanelTT" + std::to_string(20 + n));
    if (iequals(family, "UpDown") && n >= 12 && n <= 22) return "change of " + fieldName("PanelCG" + std::to_string(n - 12));
    // Any other key, including an UpDown numbered outside 1..22, is named after itself.
    return "change of " + fieldName(key);
}

std::string commandStepName(const Editor& ed, const std::string& handler, const std::string& sender) {
    std::string h = toLower(handler);
    // The fixed table is checked before every rule below, so a handler listed there never names
    // its sender.
    if (auto it = fixedCaptions().find(h); it != fixedCaptions().end()) return it->second;
    // A sender counts as a field only when the store knows its key. Otherwise the plain word
    // "Change", "Drag" or "Colour" is used.
    bool senderIsField = !sender.empty() && ed.store.has(sender);
    if (changesSender(h)) return senderIsField ? changeStepName(sender) : "Change";
    if (dragsSender(h)) return senderIsField ? dragStepName(sender) : "Drag";
    // Here the sender is passed to fileNamePart, so the caption shows only the file-name part of
    // what it holds.
    if (h == "openeditorfile") return sender.empty() ? "Open File" : "Open " + fileNamePart(sender);
    if (h == "editcolor") return senderIsField ? "colour of " + fieldName(sender) : "Colour";
    if (h == "lmdapplyclick") {
        // Item 0 of LMDTeamOp is "Copy" as registered. Any other index, or a missing key, gives
        // the Swap caption.
        bool copy = ed.store.has("LMDTeamOp") && ed.store.index("LMDTeamOp") == 0;
        return copy ? pair("Copy", chosen(ed, "LMDTeam1"), "to", chosen(ed, "LMDTeam2"))
                    : pair("Swap", chosen(ed, "LMDTeam1"), "and", chosen(ed, "LMDTeam2"));
    }
    if (h == "swapdriversbuttonclick") return pair("Swap", chosen(ed, "SwapDrivers1"), "and", chosen(ed, "SwapDrivers2"));
    if (h == "lmdbutton11click")
        return pair("Swap Images of", chosen(ed, "LMDImage1"), "and", chosen(ed, "LMDImage2"));
    if (h == "lmdbutton12click") return pair("Swap Images of", chosen(ed, "SwapD1"), "and", chosen(ed, "SwapD2"));
    if (h == "lmdbutton14click") {
        std::string item = chosen(ed, "LMDItem"), event = chosen(ed, "LMDEvent");
        // The amount is shown exactly as typed, e.g. "Change Ability for Race by 5".
        std::string amount = ed.store.has("LMDAmount") ? ed.store.text("LMDAmount") : std::string();
        if (item.empty() || event.empty()) return "Change Drivers";
        return "Change " + item + " for " + event + " by " + amount;
    }
    // Any other handler by its words ("ImportTyrePositions" -> "Import Tyre
    // Positions"), unless those are a control's name.
    std::string words = stepNameOf(handler);
    // A name containing one of these control prefixes, or any digit, would name a control rather
    // than an action, so it falls back to "Edit".
    for (const char* internal : {"LMD", "Panel", "UpDown", "TForm", "lmd"})
        if (words.find(internal) != std::string::npos) return "Edit";
    for (char c : words)
        if (c >= '0' && c <= '9') return "Edit";
    return words;
}

} // namespace vt
