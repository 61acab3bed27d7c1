// Import All and Apply All steps of the saved-state file and the
// executable's performance table.
#include "Steps.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/PerformanceTable.h"
#include "veltrano/gamefiles/SavedState.h"

namespace vt::gamefiles {

// A missing saved-state file only warns: the saved-state read and the performance-table read are
// both skipped, and the tables stay as they were.
void importSavedState(Editor& ed) {
    std::string sav = ed.savedStatePath();
    if (!fileFound(sav)) {
        ed.warn("Sorry but F1Gstate.sav file can't be found.\nTeam Performances and Images won't be loaded");
        return;
    }
    readSavedState(sav, ed.tables);
    // The performance table is read from the executable, at the layout chosen by the install's
    // version byte.
    readPerformanceTable(ed.executablePath(), ed.install.VersionByte, ed.tables);
}

// Copies team t's values from the tables into the window's fields; teamDataToTables does the
// reverse.
void fillTeamData(Editor& ed, int t) {
    auto& s = ed.store;
    const auto& tb = ed.tables;
    // Setting the team name runs the team-name rule (labels, virtual camera).
    s.setText(key("LMDTN", t), tb.TeamNames[t]);
    s.setText(key("LMDEN", t), tb.EngineNames[t]);
    showFileInt(s, key("LMDPQ", t), tb.QualifyingPower[t]);
    showFileInt(s, key("LMDPR", t), tb.RacePower[t]);
    showFileInt(s, key("LMDFA", t), tb.FailureRates[t]);
    // The caption shows the count as read; the up-down stays within 6..7.
    s.setPosition(key("UpDown", 12 + t), static_cast<int>(tb.GearCounts[t]), false);
    s.setCaption(key("PanelCG", t), formatInt(tb.GearCounts[t]));
}

void fillDrivers(Editor& ed) {
    auto& s = ed.store;
    const auto& tb = ed.tables;
    for (int d = 0; d < kDrivers; ++d) {
        showFileInt(s, key("LMDNB", d), tb.DriverNumbers[d]);
        s.setText(key("LMDDN", d), tb.DriverNames[d]);
        showFileInt(s, key("LMDQA", d), tb.Abilities[d].qualifying);
        showFileInt(s, key("LMDQV", d), tb.Variations[d].qualifying);
        showFileInt(s, key("LMDRA", d), tb.Abilities[d].race);
        showFileInt(s, key("LMDRV", d), tb.Variations[d].race);
    }
}

// Reads team t back from the fields. The gear count comes from the PanelCG caption, not from the
// up-down, so a count shown as read is kept unchanged.
void teamDataToTables(Editor& ed, int t) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    tb.TeamNames[t] = fittedText(key("LMDTN", t), s.text(key("LMDTN", t)));
    tb.EngineNames[t] = fittedText(key("LMDEN", t), s.text(key("LMDEN", t)));
    // The casts keep the low bits, 16 for the powers and failure rate and 8 for the gear count.
    tb.QualifyingPower[t] = static_cast<std::uint16_t>(fileInt(s, key("LMDPQ", t)));
    tb.RacePower[t] = static_cast<std::uint16_t>(fileInt(s, key("LMDPR", t)));
    tb.FailureRates[t] = static_cast<std::uint16_t>(fileInt(s, key("LMDFA", t)));
    tb.GearCounts[t] = static_cast<std::uint8_t>(fileInt(s, key("PanelCG", t)));
}

// The reverse of fillDrivers: the same six fields per driver, with the number cut to 8 bits and
// the rest to 16 bits.
void driversToTables(Editor& ed) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    for (int d = 0; d < kDrivers; ++d) {
        tb.DriverNumbers[d] = static_cast<std::uint8_t>(fileInt(s, key("LMDNB", d)));
        tb.DriverNames[d] = fittedText(key("LMDDN", d), s.text(key("LMDDN", d)));
        tb.Abilities[d].qualifying = static_cast<std::uint16_t>(fileInt(s, key("LMDQA", d)));
        tb.Abilities[d].race = static_cast<std::uint16_t>(fileInt(s, key("LMDRA", d)));
        tb.Variations[d].qualifying = static_cast<std::uint16_t>(fileInt(s, key("LMDQV", d)));
        tb.Variations[d].race = static_cast<std::uint16_t>(fileInt(s, key("LMDRV", d)));
    }
}

// The version byte is read once, so the performance patches and the executable's required size use
// the same layout.
void writeSavedState(Editor& ed) {
    std::string sav = ed.savedStatePath();
    std::uint8_t v = ed.install.VersionByte;
    // All writes go through one transaction: the saved-state patches, then the checksum over the
    // patched content, then the executable's performance table.
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        // writeTo refuses a file shorter than kMinimumSize, or shorter than the patches need,
        // before anything is written.
        savedStatePatches(ed.tables).writeTo(tx, sav, savedstate::kMinimumSize, "a GP4 saved-state file");
        SavedStateChecksum(tx, sav);
        performanceTablePatches(ed.tables, v)
            .writeTo(tx, ed.executablePath(), requiredExecutableSize(exeLayoutFor(v)), "a GP4 executable");
    });
}

} // namespace vt::gamefiles
