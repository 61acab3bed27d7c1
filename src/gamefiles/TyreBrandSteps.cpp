// Import All and Apply All steps of the tyre brands, the default brands and
// the tyre-set loader.
#include "Steps.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/SavedState.h"
#include "veltrano/gamefiles/TyreBrands.h"

namespace vt::gamefiles {

namespace {
// The up-down keeps the index within its range; the caption follows it.
void setBrand(Editor& ed, int t, int index) {
    // The caption reads the position back rather than using index, so it names the brand the
    // up-down actually holds.
    ed.store.setPosition(key("UpDown", 1 + t), index, false);
    ed.store.setCaption(key("PanelTT", 21 + t), kTyreBrandNames.at(ed.store.position(key("UpDown", 1 + t))));
}
} // namespace

void defaultBrands(Editor& ed) {
    for (int t = 0; t < kTeams; ++t) setBrand(ed, t, defaults2001::kTyreBrands[t]);
    ed.setStatus("Default Tyre brands");
}

void importTyreBrands(Editor& ed) {
    std::string sav = ed.savedStatePath();
    if (!fileFound(sav)) {
        ed.warn("Sorry but f1gstate.sav file can't be found.\r\nYou have to run GP4 once to built it.\r\nDefault Tyre "
                   "Brands will be used.");
        defaultBrands(ed);
        return;
    }
    readTyreCodes(sav, ed.tables);
    for (int t = 0; t < kTeams; ++t)
        if (t != 1) setBrand(ed, t, brandIndexFromCode(ed.tables.TyreCodes[t]));
    readSecondTeamTyreText(ed.executablePath(), ed.install.VersionByte, ed.tables);
    setBrand(ed, 1, brandIndexFromText(ed.tables.SecondTeamTyreName));
}

void writeTyreBrands(Editor& ed) {
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        std::string sav = ed.savedStatePath();
        if (fileFound(sav)) {
            requireSavedStateSize(sav);
            for (int t = 0; t < kTeams; ++t)
                ed.tables.TyreCodes[t] = brandCodeFor(ed.store.position(key("UpDown", 1 + t)), ed.tables.TyreCodes[t]);
            tyreCodePatches(ed.tables).writeTo(tx, sav, savedstate::kMinimumSize, "a GP4 saved-state file");
            // The checksum follows the tyre-code patches so that it covers them.
            SavedStateChecksum(tx, sav);
        } else {
            // Without the saved-state file, only the codes are skipped; the executable's text
            // below is still written.
            ed.warn("Sorry but as f1gstate.sav file hadn't been found, tyre brands havn't been exported.");
        }
        // at() throws when the position is outside 0..2.
        ed.tables.SecondTeamTyreName = kBrandTexts.at(ed.store.position("UpDown2"));
        std::uint8_t v = ed.install.VersionByte;
        // For builds without a known text position the patch list is empty, and the executable
        // gets no tyre-text patch.
        tyreTextPatches(ed.tables.SecondTeamTyreName, v)
            .writeTo(tx, ed.executablePath(), requiredExecutableSize(exeLayoutFor(v)), "a GP4 executable");
    });
}

void loadTyreSet(Editor& ed, const std::string& path) {
    // readTyreSet has already refused any brand above 2.
    auto brands = readTyreSet(path);
    for (int t = 0; t < kTeams; ++t) setBrand(ed, t, brands[t]);
    ed.setStatus("Tyre Set loaded");
}

} // namespace vt::gamefiles
