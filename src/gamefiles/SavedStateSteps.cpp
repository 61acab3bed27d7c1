// Import All and Apply All steps of the saved-state file and the
// executable's performance table.
#include "Steps.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/Conversions.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/PerformanceTable.h"
#include "veltrano/gamefiles/SavedState.h"

namespace vt::gamefiles {

void importSavedState(Editor& ed) {
    std::string sav = ed.savedStatePath();
    if (!fileFound(sav)) {
        ed.warn("Sorry but F1Gstate.sav file can't be found.\nTeam Performances and Images won't be loaded");
        return;
    }
    readSavedState(sav, ed.tables);
    readPerformanceTable(ed.executablePath(), ed.install.VersionByte, ed.tables);
}

void fillTeamData(Editor& ed, int t) {
    auto& s = ed.store;
    const auto& tb = ed.tables;
    // Setting the team name runs the team-name rule (labels, virtual camera).
    s.setText(key("LMDTN", t), tb.TeamNames[t]);
    s.setText(key("LMDEN", t), tb.EngineNames[t]);
    s.setText(key("LMDPQ", t), formatInt(powerDisplay(tb.QualifyingPower[t])));
    s.setText(key("LMDPR", t), formatInt(powerDisplay(tb.RacePower[t])));
    s.setText(key("LMDFA", t), formatInt(tb.FailureRates[t]));
    // The caption shows the count as read; the up-down stays within 6..7.
    s.setPosition(key("UpDown", 12 + t), static_cast<int>(tb.GearCounts[t]), false);
    s.setCaption(key("PanelCG", t), formatInt(tb.GearCounts[t]));
}

void fillDrivers(Editor& ed) {
    auto& s = ed.store;
    const auto& tb = ed.tables;
    for (int d = 0; d < kDrivers; ++d) {
        s.setText(key("LMDNB", d), formatInt(tb.DriverNumbers[d]));
        s.setText(key("LMDDN", d), tb.DriverNames[d]);
        s.setText(key("LMDQA", d), formatInt(tb.Abilities[d].qualifying));
        s.setText(key("LMDQV", d), formatInt(tb.Variations[d].qualifying));
        s.setText(key("LMDRA", d), formatInt(tb.Abilities[d].race));
        s.setText(key("LMDRV", d), formatInt(tb.Variations[d].race));
    }
}

void teamDataToTables(Editor& ed, int t) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    tb.TeamNames[t] = s.text(key("LMDTN", t));
    tb.EngineNames[t] = s.text(key("LMDEN", t));
    tb.QualifyingPower[t] = powerRaw(s.intValue(key("LMDPQ", t)));
    tb.RacePower[t] = powerRaw(s.intValue(key("LMDPR", t)));
    tb.FailureRates[t] = low16(s.intValue(key("LMDFA", t)));
    tb.GearCounts[t] = low8(s.intValue(key("PanelCG", t)));
}

void driversToTables(Editor& ed) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    for (int d = 0; d < kDrivers; ++d) {
        tb.DriverNumbers[d] = low8(s.intValue(key("LMDNB", d)));
        tb.DriverNames[d] = s.text(key("LMDDN", d));
        tb.Abilities[d].qualifying = low16(s.intValue(key("LMDQA", d)));
        tb.Abilities[d].race = low16(s.intValue(key("LMDRA", d)));
        tb.Variations[d].qualifying = low16(s.intValue(key("LMDQV", d)));
        tb.Variations[d].race = low16(s.intValue(key("LMDRV", d)));
    }
}

void writeSavedState(Editor& ed) {
    std::string sav = ed.savedStatePath();
    std::uint8_t v = ed.install.VersionByte;
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        savedStatePatches(ed.tables).writeTo(tx, sav, savedstate::kMinimumSize, "a GP4 saved-state file");
        SavedStateChecksum(tx, sav);
        performanceTablePatches(ed.tables, v)
            .writeTo(tx, ed.executablePath(), requiredExecutableSize(exeLayoutFor(v)), "a GP4 executable");
    });
}

} // namespace vt::gamefiles
