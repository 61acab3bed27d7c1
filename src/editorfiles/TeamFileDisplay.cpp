#include "TeamFileDisplay.h"

#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"

#include <cmath>
#include <optional>

namespace vt {

namespace {
// The families a team load reads and writes, found once per editor: a load
// touches a few hundred fields and should not hash their names each time.
struct TeamFields {
    using Family = ParameterStore::Family;
    Family hp, ew, tc, ac, rc, tp, upDown, tyreCaption, sw, db;
};

const TeamFields& teamFields(Editor& ed) {
    struct Cached {
        std::optional<TeamFields> fields;
    };
    auto& c = ed.ext<Cached>();
    if (!c.fields) {
        auto& s = ed.store;
        c.fields = TeamFields{s.family("LMDHP"), s.family("LMDEW"),  s.family("LMDTC"),   s.family("PanelAC"),
                              s.family("PanelRC"), s.family("LMDTP"), s.family("UpDown"), s.family("PanelTT"),
                              s.family("LMDSW"), s.family("LMDDB")};
    }
    return *c.fields;
}
} // namespace

void teamValuesToTables(Editor& ed, int t, TeamValues which) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    const TeamFields& f = teamFields(ed);
    auto scaled = [&s](ParameterStore::Slot k, long double divisor) {
        return static_cast<float>(s.floatValue(k) / divisor);
    };
    if (which.arm) tb.ArmColours[t] = ColourToRaw(s.entry(f.ac[t]).colour, true);
    if (which.rim) tb.RimColours[t] = ColourToRaw(s.entry(f.rc[t]).colour, false);
    if (which.helmet) tb.HelmetPositions[t] = {scaled(f.hp[t + 20], 100), scaled(f.hp[t], 100)};
    if (which.wheel) tb.WheelPositions[t] = {scaled(f.ew[t + 20], 200), scaled(f.ew[t], 200)};
    if (which.tcam)
        tb.TCamPositions[t] = {wrap16(2LL * s.intValue(f.tc[t + 20]) - 122), wrap16(2LL * s.intValue(f.tc[t]) + 160)};
}

void showTeamsFromTables(Editor& ed, bool wheels) {
    auto& s = ed.store;
    const auto& tb = ed.tables;
    const TeamFields& f = teamFields(ed);
    for (int t = 0; t < 11; ++t) {
        s.setText(f.tc[t], formatInt((tb.TCamPositions[t].y - 160) / 2));
        s.setText(f.tc[t + 20], formatInt((tb.TCamPositions[t].z + 122) / 2));
        s.setText(f.hp[t], roundedInt(100.0L * tb.HelmetPositions[t].y));
        s.setText(f.hp[t + 20], roundedInt(100.0L * tb.HelmetPositions[t].z));
        s.setColour(f.ac[t], RawToColour(tb.ArmColours[t]));
        s.setColour(f.rc[t], RawToColour(tb.RimColours[t]));
        s.setEnabled(f.ac[t + 20], false);
        s.setEnabled(f.rc[t + 20], false);
        if (wheels) {
            s.setText(f.ew[t], roundedOneDecimal(200.0L * tb.WheelPositions[t].y));
            s.setText(f.ew[t + 20], roundedOneDecimal(200.0L * tb.WheelPositions[t].z));
        }
    }
}

void showCockpitFromTables(Editor& ed) {
    auto& s = ed.store;
    const auto& f = ed.tables.CockpitFloats;
    const TeamFields& k = teamFields(ed);
    auto one = [](long double v) { return roundHalfEven(v, 1); };
    s.setText(k.sw[0], formatFloat(one(100.0L * f[kWheelX])));
    s.setText(k.sw[1], formatFloat(one(100.0L * f[kWheelY]) + 90));
    s.setText(k.sw[2], formatFloat(one(100.0L * f[kWheelZ])));
    s.setText(k.db[0], formatFloat(one(200.0L * f[kDashX] + 0.6L)));
    s.setText(k.db[1], formatFloat(one(100.0L * f[kDashY]) + 63));
    s.setText(k.db[2], formatFloat(one(200.0L * f[kDashZ]) + 3));
}

void showTyrePositions(Editor& ed, const std::array<float, 12>& xyz) {
    const auto& tp = teamFields(ed).tp;
    for (int k = 1; k <= 4; ++k) {
        const float* p = &xyz[3 * (k - 1)];
        ed.store.setText(tp[3 * k - 2], roundedInt(100.0L * p[0]));
        ed.store.setText(tp[3 * k - 1], roundedInt(100.0L * p[2]));
        ed.store.setText(tp[3 * k], roundedInt(100.0L * p[1]));
    }
}

bool setTyreBrand(Editor& ed, int t, long long brand) {
    const TeamFields& f = teamFields(ed);
    ParameterStore::Slot updown = f.upDown[t + 1];
    const Entry& e = ed.store.entry(updown);
    if (brand < e.minimum || brand > e.maximum || brand < 0 || brand > 2) return false;
    // Set as the program sets an up-down: its click rule does not run.
    ed.store.setPosition(updown, static_cast<int>(brand), false);
    ed.store.setCaption(f.tyreCaption[t + 21], kTyreBrandNames[static_cast<std::size_t>(brand)]);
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
