/*
 * Test fixture: a ScriptedEditor with the editorfiles layer registered, plus an ApplyCarshapeNames
 * command that selects each slot's carshape from the tables and counts its runs. fillShownValues
 * puts a distinct value, in the form the editor shows, into every field a team file or camera set
 * carries, so that a save and a load can be compared with the store as it was. The free helpers
 * read little-endian numbers from file bytes, and valuesOf and sameValues compare whole stores
 * while ignoring the status text.
 */
#pragma once
// The scripted editor with this layer registered, and a
// store filled with values in the form the editor itself shows them.
#include "ScriptedEditor.h"

#include "veltrano/core/Paths.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/editorfiles/Module.h"

#include "TempDir.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vt::test {

// The eleven names each slot list holds; fillShownValues selects index 10 - t for team t.
inline const std::vector<std::string> kShapes = {"Ferrari", "McLaren", "Williams", "Benetton", "Bar", "Jordan",
                                                 "Arrows", "Sauber", "Jaguar", "Minardi", "Prost"};

// Records the windows shown and hidden and counts redraw requests, so tests can check what a
// command asked of the view.
struct ViewSpy : ViewHost {
    std::vector<std::string> shown, hidden;
    int redraws = 0;
    void showWindow(const std::string& c) override { shown.push_back(c); }
    void hideWindow(const std::string& c) override { hidden.push_back(c); }
    void requestRedraw() override { ++redraws; }
};

struct EditorFixture : ScriptedEditor {
    TempDir dir;
    int applyCarshapeRuns = 0;

    EditorFixture() {
        registerEditorfiles(ed);
        // The archive's carshape rule, as the car archive layer provides it.
        ed.addCommand("ApplyCarshapeNames", [this](const std::string&) {
            ++applyCarshapeRuns;
            // For each of the 11 slots, the last item equal in any letter case to the table's
            // carshape name is selected; when none matches, index 8 stays.
            for (int t = 0; t < 11; ++t) {
                const auto& items = ed.store.items(key("lmdSlot", t));
                int found = 8;
                for (int i = 0; i < static_cast<int>(items.size()); ++i)
                    if (iequals(items[i], ed.tables.CarshapeNames[t])) found = i;
                ed.store.setIndex(key("lmdSlot", t), found, false);
            }
        });
        // Starts with live updates on, which the camera set test expects to find again after a
        // load.
        ed.state.LiveUpdates = 1;
    }

    // Every value a team file or camera set carries, as the editor shows it.
    void fillShownValues() {
        auto& s = ed.store;
        auto put = [&](const std::string& k, long long v) { s.setText(k, std::to_string(v), false); };
        // Twelve bases of ten fields each, at b + 10 * k; from base 106, fields 116 and 126 are
        // skipped.
        for (int b : {105, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 106}) {
            for (int k = 0; k < 10; ++k) {
                int n = b + 10 * k;
                if (n == 116 || n == 126) continue;
                // Rows 0 to 2 give 10k + b % 50 - 7, row 3 gives 170 - b % 50, rows 4 and 5 give
                // -(b % 7), and later rows give k; for b = 105 that is -2, 8, 18, 165, 0, 0, 6, 7,
                // 8, 9.
                long long v = k < 3 ? 10 * k + b % 50 - 7 : k == 3 ? 170 - b % 50 : k < 6 ? -(b % 7) : k;
                put(key("LMDEdit", n), v);
            }
        }
        put("LMDEdit101", 12);
        put("LMDEdit102", -7);
        for (int t = 0; t < 11; ++t) {
            put(key("LMDTC", t), t);
            put(key("LMDTC", t + 20), -t - 1);
            put(key("LMDHP", t), 100 + t);
            put(key("LMDHP", t + 20), -50 - t);
            s.setText(key("LMDEW", t), std::to_string(10 + t) + ".5", false);
            s.setText(key("LMDEW", t + 20), "-3.2", false);
            s.setColour(key("PanelAC", t), 0x102030u + t, false);
            s.setColour(key("PanelRC", t), 0xAABBCCu - t, false);
            // Team 1 gets brand 2 and the others alternate 0 and 1, with the caption following the
            // brand.
            int brand = t == 1 ? 2 : t % 2;
            s.setPosition(key("UpDown", t + 1), brand, false);
            s.setCaption(key("PanelTT", t + 21), brand == 0 ? "Bridgestone" : brand == 1 ? "Michelin" : "McLaren", false);
            s.setItems(key("lmdSlot", t), kShapes);
            s.setIndex(key("lmdSlot", t), 10 - t, false);
            // The panels at t + 20 are disabled, so the comparison also covers the enabled flags.
            s.setEnabled(key("PanelAC", t + 20), false);
            s.setEnabled(key("PanelRC", t + 20), false);
        }
        // Odd i gives 40 * i and even i gives -15 * i, so 1 gives 40 and 2 gives -30.
        for (int i = 1; i <= 12; ++i) put(key("LMDTP", i), i % 2 ? 40 * i : -15 * i);
        // Cockpit floats exact in binary, with the fields that show them.
        ed.tables.CockpitFloats = {0.125f, 0.25f, -0.5f, 0.5f, 0.375f, -0.25f};
        for (auto [k, v] : {std::pair{"LMDSW0", "12.5"}, {"LMDSW1", "115"}, {"LMDSW2", "-50"}, {"LMDDB0", "100.6"},
                            {"LMDDB1", "100.5"}, {"LMDDB2", "-47"}})
            s.setText(k, v, false);
    }

    std::string path(const std::string& name) const { return dir.file(name); }

    static std::vector<std::uint8_t> bytesOf(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void writeBytes(const std::string& p, const std::vector<std::uint8_t>& b) {
        std::ofstream f(p, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
};

inline std::int16_t i16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The low byte comes first; the cast to int16 gives the sign, so bytes F2 FF read as -14.
    return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to uint32 before the shift by 24, which keeps the shift unsigned.
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}
inline float f32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t u = u32At(b, at);
    float f;
    // memcpy copies the 32 bits unchanged into the float.
    std::memcpy(&f, &u, 4);
    return f;
}

// The values of the store, for comparing whole stores.
inline std::vector<Entry> valuesOf(const ParameterStore& s) {
    auto v = s.snapshot();
    for (auto& e : v)
        if (iequals(e.name, "Status")) e.text.clear();
    return v;
}
inline bool sameValues(const std::vector<Entry>& a, const std::vector<Entry>& b, std::string* firstDiff = nullptr) {
    // Entries are compared by position; their names are not compared, and a size mismatch sets no
    // firstDiff.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Entry &x = a[i], &y = b[i];
        if (x.text != y.text || x.colour != y.colour || x.position != y.position || x.index != y.index ||
            x.checked != y.checked || x.enabled != y.enabled || x.items != y.items) {
            // Only the texts are reported, even when the difference lies in another field.
            if (firstDiff) *firstDiff = x.name + ": '" + x.text + "' vs '" + y.text + "'";
            return false;
        }
    }
    return true;
}

} // namespace vt::test
