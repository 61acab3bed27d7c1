/*
 * Holds the fixed name tables and fills a ParameterStore with the editor's keys, each with its
 * kind and starting value. Small helpers add a key of one kind and then set its first value,
 * passing false to each setter. Text keys can also get a maximum length. registerStoreKeys has to
 * run before other code looks keys up by these exact names, because that code checks has() or
 * reads entries directly. Key numbers are built with key(prefix, n), so the ranges used here
 * decide which numbers other code can rely on.
 */
#include "veltrano/core/StoreKeys.h"

#include "veltrano/core/ParameterStore.h"

namespace vt {

// Indexed by team slot 0..10; its eleven entries match the eleven passes of the team loop below.
const std::array<const char*, 11> kTeamOrderNames = {"Ferrari", "McLaren", "Williams", "Benetton", "Bar", "Jordan",
                                                     "Arrows",  "Sauber",  "Jaguar",   "Minardi",  "Prost"};
// Same order as kTeamOrderNames except for the spelling of the second entry. Used only for the
// Panel72..82 captions.
const std::array<const char*, 11> kSeasonLabelDesign = {"Ferrari", "Mclaren", "Williams", "Benetton", "Bar", "Jordan",
                                                        "Arrows",  "Sauber",  "Jaguar",   "Minardi",  "Prost"};

// Only entry 0 is used here, as the starting caption of PanelTT21..31.
const std::array<const char*, 3> kTyreBrandNames = {"Bridgestone", "Michelin", "McLaren"};

namespace {
// A maxLen of 0 leaves the length unlimited.
void text(ParameterStore& s, const std::string& k, const std::string& v = {}, int maxLen = 0) {
    s.add(k, Kind::Text);
    s.setText(k, v, false);
    if (maxLen) s.setMaxLength(k, maxLen);
}
void caption(ParameterStore& s, const std::string& k, const std::string& v) {
    s.add(k, Kind::Caption);
    s.setCaption(k, v, false);
}
// The items are set before the index, so the index refers to the new list. An index of -1 leaves
// nothing chosen, which chosen() in StepNames reads as "".
void list(ParameterStore& s, const std::string& k, std::vector<std::string> items, int index) {
    s.add(k, Kind::Index);
    s.setItems(k, std::move(items));
    s.setIndex(k, index, false);
}
// The range is set before the position, so pos is applied against the new bounds.
void updown(ParameterStore& s, const std::string& k, int lo, int hi, int pos) {
    s.add(k, Kind::Position);
    s.setRange(k, lo, hi);
    s.setPosition(k, pos, false);
}
std::vector<std::string> teamItems() {
    std::vector<std::string> v;
    for (int i = 1; i <= 11; ++i) v.push_back("Team " + std::to_string(i));
    return v;
}
} // namespace

void registerStoreKeys(ParameterStore& s) {
    // Camera rows: TV cameras 1..10 (keys 1..100), cockpit 105, T-cam 106,
    // virtual camera 104.
    for (int b = 1; b <= 10; ++b)
        for (int k = 0; k < 10; ++k) text(s, key("LMDEdit", b + 10 * k), k < 6 ? "0" : "");
    for (int k = 0; k < 10; ++k) text(s, key("LMDEdit", 105 + 10 * k), k < 6 ? "0" : "");
    // Row 106 skips parameters 1 and 2, so LMDEdit116 and LMDEdit126 are never added.
    for (int k : {0, 3, 4, 5, 6, 7, 8, 9}) text(s, key("LMDEdit", 106 + 10 * k), k < 6 ? "0" : "");
    const char* virt[] = {"120", "120", "120", "-145", "-45", "0"};
    // Row 104 starts with six fixed values, LMDEdit104 through LMDEdit154, instead of zeros.
    for (int k = 0; k < 6; ++k) text(s, key("LMDEdit", 104 + 10 * k), virt[k]);
    text(s, "LMDEdit101", "0");
    text(s, "LMDEdit102", "0");
    text(s, "LMDEdit103", "Positions Tab");
    s.setEnabled("LMDEdit103", false);
    text(s, "LMDEdit107", "10.3391");

    for (int t = 0; t < 11; ++t) {
        // Team t gets a pair of keys, t and t+20 (for example LMDTC3 and LMDTC23).
        // showTeamFromTables fills them with the y and z coordinates.
        for (int z : {0, 20}) {
            text(s, key("LMDTC", t + z));
            text(s, key("LMDHP", t + z));
            text(s, key("LMDEW", t + z));
            s.add(key("PanelAC", t + z), Kind::Colour);
            s.add(key("PanelRC", t + z), Kind::Colour);
        }
        caption(s, key("PanelTT", 21 + t), kTyreBrandNames[0]);
        // The tyre-brand arrows run 0..1, except for team 1, which gets 0..2.
        updown(s, key("UpDown", 1 + t), 0, t == 1 ? 2 : 1, 0);
        text(s, key("LMDTN", t), "", 13);
        text(s, key("LMDEN", t), "", 13);
        text(s, key("LMDPQ", t), "", 32);
        text(s, key("LMDPR", t), "", 32);
        text(s, key("LMDFA", t), "", 32);
        caption(s, key("PanelCG", t), "6");
        // Range 6..7, starting at 6 to match the "6" caption of PanelCG above.
        updown(s, key("UpDown", 12 + t), 6, 7, 6);
        list(s, key("lmdSlot", t), {}, -1);
        caption(s, key("Panel", 46 + t), kTeamOrderNames[t]);
        caption(s, key("Panel", 150 + t), kTeamOrderNames[t]);
        caption(s, key("Panel", 115 + t), kTeamOrderNames[t]);
        caption(s, key("Panel", 88 + t), "Team " + std::to_string(t + 1));
        caption(s, key("Panel", 72 + t), kSeasonLabelDesign[t]);
        caption(s, key("TFormSave.Label", 1 + t), kTeamOrderNames[t]);
    }
    // PanelRC21..30 are disabled before the first import already.
    for (int t = 1; t < 11; ++t) s.setEnabled(key("PanelRC", 20 + t), false);

    // Driver keys are numbered 0..21, separate from the eleven team slots.
    for (int d = 0; d < 22; ++d) {
        text(s, key("LMDNB", d), "", 32);
        text(s, key("LMDDN", d), "", 32);
        text(s, key("LMDQA", d), "", 32);
        text(s, key("LMDQV", d), "", 32);
        text(s, key("LMDRA", d), "", 32);
        text(s, key("LMDRV", d), "", 32);
    }
    for (int i = 0; i < 3; ++i) {
        text(s, key("LMDSW", i));
        text(s, key("LMDDB", i));
    }
    // LMDTP runs from 1 to 12, unlike the 0-based keys around it.
    for (int i = 1; i <= 12; ++i) text(s, key("LMDTP", i));
    for (const char* k : {"SWlod", "SWFtyre", "SWRtyre", "SWHelmet"}) s.add(k, Kind::Checked);

    list(s, "LMDF1Year", {"2001 Order", "2002 Order", "2003 Order", "2004 Order"}, -1);
    list(s, "LMDDelTeam", {}, -1);
    // The two sides start on Team 1 and Team 2. commandStepName reads these lists when it builds
    // its Copy or Swap caption.
    list(s, "LMDImage1", teamItems(), 0);
    list(s, "LMDImage2", teamItems(), 1);
    list(s, "LMDTeam1", teamItems(), 0);
    list(s, "LMDTeam2", teamItems(), 1);
    // Index 1 makes Swap the starting operation, since commandStepName treats only index 0 as
    // Copy.
    list(s, "LMDTeamOp", {"Copy", "Swap"}, 1);
    for (const char* k : {"SwapDrivers1", "SwapDrivers2", "SwapD1", "SwapD2"}) list(s, k, {}, -1);
    list(s, "LMDEvent", {"Qualify", "Race", "Both"}, 0);
    list(s, "LMDItem", {"Ability", "Variation"}, 0);
    text(s, "LMDAmount", "0");
    list(s, "LMDSort", {"Qualify Gap", "Race Gap"}, 0);
    list(s, "LMDPerflist", {}, -1);

    // Captions that rules change.
    caption(s, "Status", "");
    caption(s, "PerfsButton", "Show Performance Calculator >>");
    caption(s, "Switch", "Rear Cam");
    caption(s, "Label1", "between");
    caption(s, "Label2", "and");
    // Camera row labels (highlighted for the selected camera).
    caption(s, "Panel25", "Cockpit");
    caption(s, "Panel14", "T-Cam");
    // Panel15..23 are Camera 1..9. Camera 10 is Panel24, which is set on the next line.
    for (int i = 0; i < 9; ++i) caption(s, key("Panel", 15 + i), "Camera " + std::to_string(i + 1));
    caption(s, "Panel24", "Camera 10");
    caption(s, "Panel32", "Chase Cameras");
    caption(s, "Panel67", "Virtual Cam");

    // Images page.
    for (const char* k : {"ImageD1", "ImageD2", "ImageC"}) s.add(k, Kind::Picture);
    text(s, "Memo1", "1st Driver :\nDriver");
    text(s, "Memo2", "2nd Driver :\nDriver");
}

} // namespace vt
