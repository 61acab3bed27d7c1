// The defaults of names, team and driver data and carshapes, and Default
// All. The name and data resets leave the rules on: every field whose text
// changes runs its rule, which keeps the tables, selectors and list in step.
#include "veltrano/tools/Defaults.h"

#include "veltrano/core/PrintableText.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/StoreWrites.h"

namespace vt {

namespace D = defaults2001;

namespace {
// Runs the named command only when it is registered; otherwise the step is skipped without an
// error, and Default All goes on with its other parts.
void callIfPresent(Editor& ed, const char* name) {
    if (ed.hasCommand(name)) ed.call(name);
}
// A default value into its field, in the field's own form, when it differs.
void setDefault(ParameterStore& s, const std::string& k, long double value) { setTextIfChanged(s, k, shownText(k, value)); }
} // namespace

// Writes each team's name and engine name through setTextIfChanged, so only fields whose text
// really changes run their rules.
void defaultTeamNames(Editor& ed) {
    auto& s = ed.store;
    for (int t = 0; t < D::kTeams; ++t) {
        setTextIfChanged(s, key("LMDTN", t), D::kTeamData[t].teamName);
        setTextIfChanged(s, key("LMDEN", t), D::kTeamData[t].engineName);
    }
}

void defaultTeamData(Editor& ed) {
    auto& s = ed.store;
    for (int t = 0; t < D::kTeams; ++t) {
        const auto& d = D::kTeamData[t];
        setDefault(s, key("LMDPQ", t), d.qualifyingBhp);
        setDefault(s, key("LMDPR", t), d.raceBhp);
        setDefault(s, key("LMDFA", t), d.failure);
        // The gear count becomes PanelCG's caption and also the position of spinner UpDown(12 +
        // t): team 0 uses UpDown12, team 3 uses UpDown15.
        s.setCaption(key("PanelCG", t), shownText(key("PanelCG", t), d.gears), false);
        s.setPosition(key("UpDown", 12 + t), d.gears, false);
    }
}

void defaultDriverNames(Editor& ed) {
    auto& s = ed.store;
    for (int d = 0; d < D::kDrivers; ++d) setTextIfChanged(s, key("LMDDN", d), D::kDriverNames[d]);
    // Marks are cleared in a second pass, after every name is written, so each name field ends
    // unmarked whatever the name rules did while the texts changed.
    for (int d = 0; d < D::kDrivers; ++d) s.setMarked(key("LMDDN", d), false);
}

void defaultDriverData(Editor& ed) {
    auto& s = ed.store;
    static const char* const kFamilies[5] = {"LMDNB", "LMDQA", "LMDQV", "LMDRA", "LMDRV"};
    for (int d = 0; d < D::kDrivers; ++d) {
        const auto& v = D::kDriverData[d];
        // The driver-number table is updated directly, alongside the LMDNB text written below.
        ed.tables.DriverNumbers[d] = static_cast<std::uint32_t>(v.number);
        // The values line up with kFamilies, so qualifying and race share one ability and one
        // variation: LMDQA and LMDRA both get ability, and LMDQV and LMDRV both get variation.
        const int values[5] = {v.number, v.ability, v.variation, v.ability, v.variation};
        for (int f = 0; f < 5; ++f) setDefault(s, key(kFamilies[f], d), values[f]);
    }
    for (int d = 0; d < D::kDrivers; ++d)
        for (const char* family : kFamilies) s.setMarked(key(family, d), false);
}

void defaultCarshapes(Editor& ed) {
    auto& s = ed.store;
    bool missing = false;
    std::string substitute;
    for (int t = 0; t < D::kTeams; ++t) {
        const std::string slot = key("lmdSlot", t);
        const auto& items = s.entry(slot).items;
        if (items.empty()) continue; // no archive listed: nothing to choose from
        int found = -1;
        // A case-insensitive search for the team's default carshape, which stops at the first
        // match.
        for (std::size_t i = 0; i < items.size() && found < 0; ++i)
            if (iequals(items[i], D::kCarshapeNames[t])) found = static_cast<int>(i);
        // With 25 items the substitute is item 10; with 6 items it is item 5. Only the last
        // substituted name is kept, so the warning names that one.
        if (found < 0) {
            // Item 10 stands in; a shorter list gives its last item.
            found = std::min<int>(10, static_cast<int>(items.size()) - 1);
            missing = true;
            substitute = items[found];
        }
        s.setIndex(slot, found, false);
        ed.tables.CarshapeNames[t] = items[found];
    }
    ed.state.LiveUpdates = 1;
    if (missing)
        ed.warn("some of the original carshapes can't be found,\rthey will be replaced by " + printable(substitute) +
                   " carshape.");
    // Once the slots are set, the preview is told to rebuild its body, and the camera selection
    // returns to LMDEdit105 before the car refresh for team 0.
    ed.preview.bodyDirty = true;
    ed.state.SelectedCamera = CameraSelection{"LMDEdit105", 105};
    ed.state.quickCamButton = 0;
    highSelCam(ed);
    carRefresh(ed, 0);
    s.setIndex("LMDF1Year", 0);
    ed.setStatus("Default Carshapes");
}

void defaultAll(Editor& ed) {
    CarRefreshHold refresh(ed); // every part refreshes the preview: once at the end
    defaultCams(ed);
    callIfPresent(ed, "DefaultTPClick");
    defaultCockpit(ed);
    resetTcamPositions(ed);
    defaultExtSW(ed);
    defaultHelmet(ed);
    defaultArms(ed);
    callIfPresent(ed, "DefaultBrands");
    defaultRims(ed);
    defaultDriverNames(ed);
    defaultTeamNames(ed);
    defaultTeamData(ed);
    defaultDriverData(ed);
    defaultCarshapes(ed);
    // finish() is called before the status line is set, so the single deferred refresh happens
    // first.
    refresh.finish();
    ed.setStatus("All parameters have been reset to defaults");
}

void registerDefaults(Editor& ed) {
    struct Binding {
        const char* name;
        void (*run)(Editor&);
    };
    // DefaultAll and DefaultAll1Click both run defaultAll; DefaultTeam resets the carshapes.
    static const Binding bindings[] = {
        {"DefaultCams", defaultCams},         {"DefaultTcam", defaultTcam},
        {"DefaultHelmet", defaultHelmet},     {"DefaultExtSW", defaultExtSW},
        {"DefaultCockpit", defaultCockpit},   {"DefaultRimButton", defaultRims},
        {"DefaultArmButton", defaultArms},    {"DefaultTName", defaultTeamNames},
        {"DefaultTData", defaultTeamData},    {"DefaultDName", defaultDriverNames},
        {"DefaultDData", defaultDriverData},  {"DefaultTeam", defaultCarshapes},
        {"DefaultAll", defaultAll},           {"DefaultAll1Click", defaultAll},
    };
    for (const auto& b : bindings) {
        // The function pointer is captured by value and the editor by reference, so the editor
        // must outlive every command registered here.
        auto run = b.run;
        ed.addCommand(b.name, [&ed, run](const std::string&) { run(ed); });
    }
}

} // namespace vt
