/*
 * Display steps shared by the team-file readers. They copy a team's field values into the game
 * tables and show the tables again, show tyre positions, set tyre brands, turn a carshape slot
 * into a name, and run the preview rules once a load ends. The require* functions throw before a
 * reader shows anything, so a refused file changes no field. finishTeamLoad is meant to run last,
 * after the fields are filled.
 */
#include "TeamFileDisplay.h"

#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"

#include <cmath>

namespace vt {

void teamValuesToTables(Editor& ed, int t, TeamValues which) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    // Reads a field's file integer and narrows it to a 16-bit word, the width the tables keep.
    auto word = [&s](const char* family, int i) { return static_cast<std::int16_t>(fileInt(s, key(family, i))); };
    if (which.arm) tb.ArmColours[t] = ColourToRaw(s.colour(key("PanelAC", t)), true);
    if (which.rim) tb.RimColours[t] = ColourToRaw(s.colour(key("PanelRC", t)), false);
    // Field t+20 gives the pair's first member and field t its second. This matches the reader,
    // which checks Z against field t+20 and Y against field t.
    if (which.helmet) tb.HelmetPositions[t] = {fileFloat(s, key("LMDHP", t + 20)), fileFloat(s, key("LMDHP", t))};
    if (which.wheel) tb.WheelPositions[t] = {fileFloat(s, key("LMDEW", t + 20)), fileFloat(s, key("LMDEW", t))};
    if (which.tcam) tb.TCamPositions[t] = {word("LMDTC", t + 20), word("LMDTC", t)};
}

void showTeamsFromTables(Editor& ed, bool wheels) {
    for (int t = 0; t < 11; ++t) {
        showTeamFromTables(ed.store, ed.tables, t, wheels);
        // The car-2 swatches (t+20) are disabled for every team on each showing.
        ed.store.setEnabled(key("PanelAC", t + 20), false);
        ed.store.setEnabled(key("PanelRC", t + 20), false);
    }
}

void showTyrePositions(Editor& ed, const std::array<float, 12>& xyz) {
    for (int k = 1; k <= 4; ++k) {
        // The three floats of tyre k start at index 3(k-1). The second float goes to field 3k and
        // the third to field 3k-1, which mirrors the order in which the writer stores them. For
        // example, for tyre 2, xyz[3] goes to LMDTP4, xyz[5] to LMDTP5 and xyz[4] to LMDTP6.
        const float* p = &xyz[3 * (k - 1)];
        showFileFloat(ed.store, key("LMDTP", 3 * k - 2), p[0]);
        showFileFloat(ed.store, key("LMDTP", 3 * k - 1), p[2]);
        showFileFloat(ed.store, key("LMDTP", 3 * k), p[1]);
    }
}

bool setTyreBrand(Editor& ed, int t, long long brand) {
    const std::string updown = key("UpDown", t + 1);
    const Entry& e = ed.store.entry(updown);
    // The brand must lie within the up-down's own range and also within 0 to 2, because it indexes
    // kTyreBrandNames below.
    if (brand < e.minimum || brand > e.maximum || brand < 0 || brand > 2) return false;
    // Set as the program sets an up-down: its click rule does not run.
    ed.store.setPosition(updown, static_cast<int>(brand), false);
    ed.store.setCaption(key("PanelTT", t + 21), kTyreBrandNames[static_cast<std::size_t>(brand)]);
    return true;
}

std::string carshapeNameOfSlot(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == 0) continue;
        // The byte at index 0 keeps its case, and every later A-Z byte is lowered. Zero bytes are
        // dropped wherever they occur. For example, "CARX\0\0" becomes "Carx" before the code-page
        // conversion.
        if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out.push_back(c);
    }
    return codePageToUtf8(out);
}

namespace {
void runColourRule(Editor& ed, const std::string& swatch) {
    // A colour rule bound to the swatch wins. Otherwise the LMDColor0Change command runs if it
    // exists, and if it does not, nothing happens.
    if (ed.store.hasRule(swatch, Field::Colour)) ed.store.runRule(swatch, Field::Colour);
    else if (ed.hasCommand("LMDColor0Change")) ed.call("LMDColor0Change", swatch);
}
} // namespace

void finishTeamLoad(Editor& ed) {
    auto& s = ed.store;
    // Live updates are set to 1 before the rules run, so the rules act as they do during editing.
    // BulkUpdate's destructor then leaves this value alone.
    ed.state.LiveUpdates = 1;
    s.runRule("LMDDB0", Field::Text);
    s.runRule("LMDTP1", Field::Text);
    runColourRule(ed, "PanelRC0");
    runColourRule(ed, "PanelAC0");
    s.runRule("LMDHP0", Field::Text);
    // Without the helmet rule the first team is previewed directly.
    if (!s.hasRule("LMDHP0", Field::Text) || ed.state.SelectedTeam != 0) carRefresh(ed, 0);
    ed.setStatus("All Team settings have been loaded");
    ed.requestRedraw();
}

void requireShowable(const std::string& path, float v, const std::string& field, const std::string& what) {
    const FieldCodec& c = codecOf(field);
    if (c.showsInRange(v)) return;
    // NaN and the infinities are named in words, and only finite values go through formatFloat.
    std::string value = std::isnan(v) ? "NaN" : std::isinf(v) ? (v < 0 ? "-infinity" : "infinity") : formatFloat(v);
    throw FormatError(path + ": " + what + " is " + value + ", which is not a position any field can show (" +
                      fieldName(field) + " takes " + c.rangeText() + "); the file was not loaded and nothing was changed.");
}

void requireShowableTyrePositions(const std::string& path, const std::array<float, 12>& xyz) {
    static constexpr const char* kAxes[3] = {"x", "y", "z"};
    const FieldCodec& c = codecOf("LMDTP1");
    // requireShowable is called only for a value that fails, so the message is built only then,
    // and it throws on the first such value. For example, index 7 is named "the y position of tyre
    // 3".
    for (int i = 0; i < 12; ++i)
        if (!c.showsInRange(xyz[static_cast<std::size_t>(i)]))
            requireShowable(path, xyz[static_cast<std::size_t>(i)], "LMDTP1",
                        "the " + std::string(kAxes[i % 3]) + " position of tyre " + std::to_string(i / 3 + 1));
}

void reportRefusedTyres(Editor& ed, const std::string& path, const std::vector<std::pair<int, long long>>& refused) {
    if (refused.empty()) return;
    std::string text = path + ": unknown tyre type";
    // For example, refusals {(2, 5), (7, -1)} read "unknown tyre type 5 for <team 2>, -1 for <team
    // 7>", followed by the plural sentence.
    for (std::size_t i = 0; i < refused.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(refused[i].second) + " for " + kTeamOrderNames[refused[i].first];
    }
    text += ". The tyre brand of " + std::string(refused.size() == 1 ? "that team was" : "those teams were") + " left unchanged.";
    ed.message(text);
}

} // namespace vt
