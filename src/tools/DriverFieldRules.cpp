#include "veltrano/tools/DriverFieldRules.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/PerformanceCalculator.h"
#include "veltrano/tools/StoreWrites.h"

namespace vt {

namespace {

bool validIndex(int n, int count) { return n >= 0 && n < count; }

// LMDBHPChange: both power fields of the team into the raw power tables.
void powerRule(Editor& ed, const std::string& firing, int t) {
    if (!ed.state.live() || !validIndex(t, kTeams)) return;
    if (!ed.store.text(firing).empty()) {
        // Both convert before either is stored, so a failure keeps both.
        int q = ed.store.intValue(key("LMDPQ", t));
        int r = ed.store.intValue(key("LMDPR", t));
        ed.tables.QualifyingPower[t] = static_cast<std::uint16_t>(q - 32719);
        ed.tables.RacePower[t] = static_cast<std::uint16_t>(r - 32719);
    }
    perfCalc(ed);
}

// LMDAbilityChange and LMDVarChange: one value of a driver into its table.
void driverValueRule(Editor& ed, std::array<PairU16, kDrivers>& table, const std::string& firing, int d, bool qualifying) {
    if (!ed.state.live() || !validIndex(d, kDrivers)) return;
    if (!ed.store.text(firing).empty()) {
        auto v = static_cast<std::uint16_t>(ed.store.intValue(firing));
        (qualifying ? table[d].qualifying : table[d].race) = v;
        ed.store.setMarked(firing, true);
    }
    perfCalc(ed);
}

// LMDButton14Click: adds the amount to every driver's ability or variation.
void amountOperation(Editor& ed) {
    auto& s = ed.store;
    int item = s.index("LMDItem"), event = s.index("LMDEvent");
    const std::string& amountText = s.text("LMDAmount");
    if (item < 0 || item > 1 || event < 0 || event > 2 || amountText.empty() || amountText == "-") return;
    long long amount = parseInt(amountText);
    const char* qFamily = item == 0 ? "LMDQA" : "LMDQV";
    const char* rFamily = item == 0 ? "LMDRA" : "LMDRV";
    // Each write runs its field's rule, which updates the table read here and
    // the list; the first rule that fails ends the operation.
    for (int d = 0; d < kDrivers; ++d) {
        const auto& table = item == 0 ? ed.tables.Abilities : ed.tables.Variations;
        if (event == 0 || event == 2) setTextIfChanged(s, key(qFamily, d), formatInt(table[d].qualifying + amount));
        if (event == 1 || event == 2) setTextIfChanged(s, key(rFamily, d), formatInt(table[d].race + amount));
    }
}

} // namespace

void registerDriverFieldRules(Editor& ed) {
    for (const char* family : {"LMDPQ", "LMDPR"})
        ed.store.bindRule(family, Field::Text, [&ed](const std::string& k, int t) { powerRule(ed, k, t); });
    // Ability and variation fields, each into its table column.
    struct ValueField {
        const char* family;
        std::array<PairU16, kDrivers> GameTables::*table;
        bool qualifying;
    };
    static const ValueField valueFields[] = {{"LMDQA", &GameTables::Abilities, true},
                                             {"LMDRA", &GameTables::Abilities, false},
                                             {"LMDQV", &GameTables::Variations, true},
                                             {"LMDRV", &GameTables::Variations, false}};
    for (const ValueField& v : valueFields)
        ed.store.bindRule(v.family, Field::Text, [&ed, v](const std::string& k, int d) {
            driverValueRule(ed, ed.tables.*v.table, k, d, v.qualifying);
        });
    // The rules as handlers: the sender names the firing field.
    auto byName = [&ed](const std::string& sender) {
        if (ed.store.has(sender)) ed.store.runRule(ed.store.entry(sender).name, Field::Text);
    };
    ed.addCommand("LMDBHPChange", byName);
    ed.addCommand("LMDAbilityChange", byName);
    ed.addCommand("LMDVarChange", byName);
    ed.addCommand("LMDButton14Click", [&ed](const std::string&) { amountOperation(ed); });
}

} // namespace vt
