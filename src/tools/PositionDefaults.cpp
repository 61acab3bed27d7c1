// The defaults of the positions, cameras, cockpit and colours: written with
// the rules off, then the preview brought up to date in one go.
#include "veltrano/tools/Defaults.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/StoreWrites.h"

#include <string>

namespace vt {

namespace D = defaults2001;

namespace {
// A default value into its field, in the field's own form.
void setDefault(ParameterStore& s, const std::string& k, long double value) { s.setText(k, shownText(k, value)); }
} // namespace

void defaultCams(Editor& ed) {
    {
        LiveUpdatesOff off(ed);
        for (std::size_t row = 0; row < D::kCameras.size(); ++row) {
            const auto& c = D::kCameras[row];
            // Only the row kCamera4Row, and only when the install's VersionByte is non-zero, takes
            // kCamera4ZOtherVersions as its Z instead of the table's.
            bool otherZ = static_cast<int>(row) == D::kCamera4Row && ed.install.VersionByte != 0;
            const int values[6] = {c.x, c.y, otherZ ? D::kCamera4ZOtherVersions : c.z, c.dir, c.pitch, c.roll};
            for (int col = 0; col < 6; ++col) {
                // Column col of a camera lives at base + 10 * col, so a camera with base 6 fills
                // LMDEdit6, 16, 26, 36, 46 and 56; the keys 116 and 126 are never written.
                const int n = c.base + 10 * col;
                if (n != 116 && n != 126) setDefault(ed.store, key("LMDEdit", n), values[col]);
            }
        }
        setDefault(ed.store, "LMDEdit101", D::kChaseCamera101);
        setDefault(ed.store, "LMDEdit102", D::kChaseCamera102);
    }
    // Runs after the block, so LiveUpdates is already back to 1 when the redraw is asked for.
    ed.requestRedraw();
    ed.setStatus("Back to default cameras positions");
}

// Holds LiveUpdates off for the whole function; the guard's destructor turns it back on at return,
// before defaultTcam runs the team-position rule.
void resetTcamPositions(Editor& ed) {
    LiveUpdatesOff off(ed);
    for (int t = 0; t < D::kTeams; ++t) {
        setDefault(ed.store, key("LMDTC", t), D::kTeamPositions[t].tcamY);
        setDefault(ed.store, key("LMDTC", t + 20), D::kTeamPositions[t].tcamZ);
    }
}

void defaultTcam(Editor& ed) {
    resetTcamPositions(ed);
    // "LMDTC0" is team 0's T-cam Y field, so the rule, or its fallback in runTeamPositionRule,
    // updates the preview for team 0 once every value is written.
    runTeamPositionRule(ed, "LMDTC0");
    ed.setStatus("Back to default t-cam positions");
}

void defaultHelmet(Editor& ed) {
    {
        LiveUpdatesOff off(ed);
        for (int t = 0; t < D::kTeams; ++t) {
            setDefault(ed.store, key("LMDHP", t), D::kTeamPositions[t].helmetY);
            setDefault(ed.store, key("LMDHP", t + 20), D::kTeamPositions[t].helmetZ);
        }
    }
    // Called outside the block so LiveUpdates is 1 again when the rule runs; defaultExtSW and
    // defaultArms keep the same order.
    runTeamPositionRule(ed, "LMDHP0");
    ed.setStatus("Back to default helmets positions");
}

void defaultExtSW(Editor& ed) {
    {
        LiveUpdatesOff off(ed);
        for (int t = 0; t < D::kTeams; ++t) {
            setDefault(ed.store, key("LMDEW", t), D::kTeamPositions[t].wheelY);
            setDefault(ed.store, key("LMDEW", t + 20), D::kTeamPositions[t].wheelZ);
        }
    }
    runTeamPositionRule(ed, "LMDEW0");
    ed.setStatus("Back to default external steering wheel positions");
    ed.requestRedraw();
}

void defaultCockpit(Editor& ed) {
    {
        LiveUpdatesOff off(ed);
        // The fields show the default floats as the game's file would.
        for (int i = 0; i < 3; ++i) {
            showFileFloat(ed.store, key("LMDSW", i), D::kCockpitFloats[static_cast<std::size_t>(i)]);
            showFileFloat(ed.store, key("LMDDB", i), D::kCockpitFloats[static_cast<std::size_t>(3 + i)]);
        }
    }
    // With the rules off nothing copies the fields into the tables, so the floats are set here and
    // the dash is marked dirty for the preview to rebuild.
    ed.tables.CockpitFloats = D::kCockpitFloats;
    ed.preview.dashDirty = true;
    ed.requestRedraw();
    ed.setStatus("Back to default cockpit positions");
}

void defaultRims(Editor& ed) {
    {
        LiveUpdatesOff off(ed);
        for (int t = 0; t < D::kTeams; ++t) ed.store.setColour(key("PanelRC", t), D::kRimColours[t].value(), false);
    }
    // Brings the preview to team 0 once, after every team's colour is set, instead of once per
    // swatch.
    carRefresh(ed, 0);
    ed.setStatus("Back to default rim colors");
}

void defaultArms(Editor& ed) {
    {
        LiveUpdatesOff off(ed);
        for (int t = 0; t < D::kTeams; ++t) ed.store.setColour(key("PanelAC", t), D::kArmColours[t].value(), false);
    }
    runSwatchRule(ed, "PanelAC0");
    ed.setStatus("Back to default arm colors");
}

} // namespace vt
