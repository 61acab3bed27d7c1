#include "TeamFileDisplay.h"

#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"

#include <cmath>

namespace vt {

void teamValuesToTables(Editor& ed, int t, TeamValues which) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    auto scaled = [&s](const std::string& k, long double divisor) {
        return static_cast<float>(s.floatValue(k) / divisor);
    };
    if (which.arm) tb.ArmColours[t] = ColourToRaw(s.colour(key("PanelAC", t)), true);
    if (which.rim) tb.RimColours[t] = ColourToRaw(s.colour(key("PanelRC", t)), false);
    if (which.helmet) tb.HelmetPositions[t] = {scaled(key("LMDHP", t + 20), 100), scaled(key("LMDHP", t), 100)};
    if (which.wheel) tb.WheelPositions[t] = {scaled(key("LMDEW", t + 20), 200), scaled(key("LMDEW", t), 200)};
    if (which.tcam)
        tb.TCamPositions[t] = {wrap16(2LL * s.intValue(key("LMDTC", t + 20)) - 122), wrap16(2LL * s.intValue(key("LMDTC", t)) + 160)};
}

void showTeamsFromTables(Editor& ed, bool wheels) {
    auto& s = ed.store;
    const auto& tb = ed.tables;
    for (int t = 0; t < 11; ++t) {
        s.setText(key("LMDTC", t), formatInt((tb.TCamPositions[t].y - 160) / 2));
        s.setText(key("LMDTC", t + 20), formatInt((tb.TCamPositions[t].z + 122) / 2));
        s.setText(key("LMDHP", t), roundedInt(100.0L * tb.HelmetPositions[t].y));
        s.setText(key("LMDHP", t + 20), roundedInt(100.0L * tb.HelmetPositions[t].z));
        s.setColour(key("PanelAC", t), RawToColour(tb.ArmColours[t]));
        s.setColour(key("PanelRC", t), RawToColour(tb.RimColours[t]));
        s.setEnabled(key("PanelAC", t + 20), false);
        s.setEnabled(key("PanelRC", t + 20), false);
        if (wheels) {
            s.setText(key("LMDEW", t), roundedOneDecimal(200.0L * tb.WheelPositions[t].y));
            s.setText(key("LMDEW", t + 20), roundedOneDecimal(200.0L * tb.WheelPositions[t].z));
        }
    }
}

void showCockpitFromTables(Editor& ed) {
    auto& s = ed.store;
    const auto& f = ed.tables.CockpitFloats;
    auto one = [](long double v) { return roundHalfEven(v, 1); };
    s.setText(key("LMDSW", 0), formatFloat(one(100.0L * f[kWheelX])));
    s.setText(key("LMDSW", 1), formatFloat(one(100.0L * f[kWheelY]) + 90));
    s.setText(key("LMDSW", 2), formatFloat(one(100.0L * f[kWheelZ])));
    s.setText(key("LMDDB", 0), formatFloat(one(200.0L * f[kDashX] + 0.6L)));
    s.setText(key("LMDDB", 1), formatFloat(one(100.0L * f[kDashY]) + 63));
    s.setText(key("LMDDB", 2), formatFloat(one(200.0L * f[kDashZ]) + 3));
}

void showTyrePositions(Editor& ed, const std::array<float, 12>& xyz) {
    for (int k = 1; k <= 4; ++k) {
        const float* p = &xyz[3 * (k - 1)];
        ed.store.setText(key("LMDTP", 3 * k - 2), roundedInt(100.0L * p[0]));
        ed.store.setText(key("LMDTP", 3 * k - 1), roundedInt(100.0L * p[2]));
        ed.store.setText(key("LMDTP", 3 * k), roundedInt(100.0L * p[1]));
    }
}

bool setTyreBrand(Editor& ed, int t, long long brand) {
    const std::string updown = key("UpDown", t + 1);
    const Entry& e = ed.store.entry(updown);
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
        if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out.push_back(c);
    }
    return out;
}

namespace {
void runColourRule(Editor& ed, const std::string& swatch) {
    if (ed.store.hasRule(swatch, Field::Colour)) ed.store.runRule(swatch, Field::Colour);
    else if (ed.hasCommand("LMDColor0Change")) ed.call("LMDColor0Change", swatch);
}
} // namespace

void finishTeamLoad(Editor& ed) {
    auto& s = ed.store;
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

bool showable(float v, long double scale, bool integerField) {
    // Integer fields show whole numbers of 64 bits at most; beyond that the
    // shown value would not be the file's.
    constexpr long double kLargestShownInteger = 9.2e18L;
    const long double shown = scale * static_cast<long double>(v);
    return std::isfinite(v) && (!integerField || std::fabs(shown) < kLargestShownInteger);
}

void requireShowable(const std::string& path, float v, long double scale, bool integerField, const std::string& what) {
    if (showable(v, scale, integerField)) return;
    std::string value = std::isnan(v) ? "NaN" : std::isinf(v) ? (v < 0 ? "-infinity" : "infinity") : formatFloat(v);
    throw FormatError(path + ": " + what + " is " + value + ", which is not a position any field can show; "
                             "the file was not loaded and nothing was changed.");
}

void requireShowableTyrePositions(const std::string& path, const std::array<float, 12>& xyz) {
    static constexpr const char* kAxes[3] = {"x", "y", "z"};
    for (int i = 0; i < 12; ++i)
        if (!showable(xyz[static_cast<std::size_t>(i)], 100, true))
            requireShowable(path, xyz[static_cast<std::size_t>(i)], 100, true,
                        "the " + std::string(kAxes[i % 3]) + " position of tyre " + std::to_string(i / 3 + 1));
}

void reportRefusedTyres(Editor& ed, const std::string& path, const std::vector<std::pair<int, long long>>& refused) {
    if (refused.empty()) return;
    std::string text = path + ": unknown tyre type";
    for (std::size_t i = 0; i < refused.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(refused[i].second) + " for " + kTeamOrderNames[refused[i].first];
    }
    text += ". The tyre brand of " + std::string(refused.size() == 1 ? "that team was" : "those teams were") + " left unchanged.";
    ed.message(text);
}

} // namespace vt
