// Import All and Apply All steps of the executable's tables: between the
// GameTables and the fields of the window.
#include "Steps.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/core/TableFields.h"
#include "veltrano/gamefiles/ExecutableTables.h"

namespace vt::gamefiles {

namespace {
const char* const kSwitchKeys[4] = {"SWFtyre", "SWRtyre", "SWHelmet", "SWlod"};
} // namespace

void INCams(Editor& ed) {
    std::string path = ed.executablePath();
    std::uint8_t version = readVersionByte(path);
    ed.install.VersionByte = version;
    auto switches = readExecutableTables(path, version, ed.tables);
    auto& s = ed.store;
    if (!switches) {
        for (auto k : kSwitchKeys) s.setEnabled(k, false);
        ed.warn("Sorry but you use an unknown GP4.exe file, high quality settings will be disabled");
        return;
    }
    for (auto k : kSwitchKeys) s.setEnabled(k, true);
    s.setChecked("SWFtyre", switches->frontTyre);
    s.setChecked("SWRtyre", switches->rearTyre);
    s.setChecked("SWHelmet", switches->helmet);
    s.setChecked("SWlod", switches->carshape);
}

void GetNames(Editor& ed) {
    if (readCarshapeNames(ed.executablePath(), ed.install.VersionByte, ed.tables)) return;
    ed.warn("Sorry, you use an unknown GP4 version\r\nDefault team names will be used.");
    for (int t = 0; t < kTeams; ++t) ed.tables.CarshapeNames[t] = kTeamOrderNames[t];
}

void fillCockpit(Editor& ed) {
    showCockpitFromTables(ed.store, ed.tables);
}

void fillCameras(Editor& ed) {
    for (int r = 0; r < kCameraRecords; ++r) showCameraRecord(ed.store, r, ed.tables.CameraRecords[r]);
    showFileInt(ed.store, "LMDEdit101", ed.tables.ChaseY);
    showFileInt(ed.store, "LMDEdit102", ed.tables.ChaseZ);
}

void fillTeamPositions(Editor& ed, int t) { showTeamFromTables(ed.store, ed.tables, t, true); }

void camerasToTables(Editor& ed) {
    // The cockpit floats follow their fields as they are edited; a field
    // holding what its float cannot is refused here, before anything is written.
    for (int i = 0; i < 6; ++i) fileFloat(ed.store, cockpitField(i));
    for (int r = 0; r < kCameraRecords; ++r) ed.tables.CameraRecords[r] = cameraRecordFromStore(ed.store, r);
    ed.tables.ChaseY = static_cast<std::int16_t>(fileInt(ed.store, "LMDEdit101"));
    ed.tables.ChaseZ = static_cast<std::int16_t>(fileInt(ed.store, "LMDEdit102"));
}

void teamPositionsToTables(Editor& ed, int t) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    tb.ArmColours[t] = ColourToRaw(s.colour(key("PanelAC", t)), true);
    tb.RimColours[t] = ColourToRaw(s.colour(key("PanelRC", t)), false);
    tb.HelmetPositions[t].y = fileFloat(s, key("LMDHP", t));
    tb.HelmetPositions[t].z = fileFloat(s, key("LMDHP", t + 20));
    tb.WheelPositions[t].y = fileFloat(s, key("LMDEW", t));
    tb.WheelPositions[t].z = fileFloat(s, key("LMDEW", t + 20));
    tb.TCamPositions[t].y = static_cast<std::int16_t>(fileInt(s, key("LMDTC", t)));
    tb.TCamPositions[t].z = static_cast<std::int16_t>(fileInt(s, key("LMDTC", t + 20)));
    // The carshape the slot shows; an empty slot keeps the name read.
    std::string shown = s.selectedItem(key("lmdSlot", t));
    if (!shown.empty()) tb.CarshapeNames[t] = shown;
    // Refused here, before anything is written, when the code page cannot hold it.
    carshapeFileText(tb.CarshapeNames[t], t, true);
}

void writeExecutable(Editor& ed) {
    std::optional<QualitySwitches> switches;
    auto& s = ed.store;
    if (s.enabled("SWFtyre"))
        switches = QualitySwitches{s.checked("SWFtyre"), s.checked("SWRtyre"), s.checked("SWHelmet"), s.checked("SWlod")};
    std::uint8_t v = ed.install.VersionByte;
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        executablePatches(ed.tables, v, switches)
            .writeTo(tx, ed.executablePath(), requiredExecutableSize(exeLayoutFor(v)), "a GP4 executable");
    });
}

} // namespace vt::gamefiles
