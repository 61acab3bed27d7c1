// The defaults of the positions, cameras, cockpit and colours: written with
// the rules off, then the preview brought up to date in one go.
#include "veltrano/tools/Defaults.h"

#include "DefaultTexts.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/StoreWrites.h"

#include <string>

namespace vt {

namespace D = defaults2001;

void defaultCams(Editor& ed) {
    const DefaultTexts& texts = defaultTexts();
    {
        LiveUpdatesOff off(ed);
        for (std::size_t row = 0; row < D::kCameras.size(); ++row) {
            bool otherZ = static_cast<int>(row) == D::kCamera4Row && ed.install.VersionByte != 0;
            for (int col = 0; col < 6; ++col) {
                const std::string& text = col == 2 && otherZ ? texts.camera4ZOtherVersions : texts.cameras[row][col];
                setCamText(ed.store, D::kCameras[row].base + 10 * col, text);
            }
        }
        ed.store.setText(key("LMDEdit", 101), texts.chaseCamera101);
        ed.store.setText(key("LMDEdit", 102), texts.chaseCamera102);
    }
    ed.requestRedraw();
    ed.setStatus("Back to default cameras positions");
}

void resetTcamPositions(Editor& ed) {
    const DefaultTexts& texts = defaultTexts();
    LiveUpdatesOff off(ed);
    for (int t = 0; t < D::kTeams; ++t) {
        ed.store.setText(key("LMDTC", t), texts.tcamY[t]);
        ed.store.setText(key("LMDTC", t + 20), texts.tcamZ[t]);
    }
}

void defaultTcam(Editor& ed) {
    resetTcamPositions(ed);
    runTeamPositionRule(ed, "LMDTC0");
    ed.setStatus("Back to default t-cam positions");
}

void defaultHelmet(Editor& ed) {
    const DefaultTexts& texts = defaultTexts();
    {
        LiveUpdatesOff off(ed);
        for (int t = 0; t < D::kTeams; ++t) {
            ed.store.setText(key("LMDHP", t), texts.helmetY[t]);
            ed.store.setText(key("LMDHP", t + 20), texts.helmetZ[t]);
        }
    }
    runTeamPositionRule(ed, "LMDHP0");
    ed.setStatus("Back to default helmets positions");
}

void defaultExtSW(Editor& ed) {
    const DefaultTexts& texts = defaultTexts();
    {
        LiveUpdatesOff off(ed);
        for (int t = 0; t < D::kTeams; ++t) {
            ed.store.setText(key("LMDEW", t), texts.wheelY[t]);
            ed.store.setText(key("LMDEW", t + 20), texts.wheelZ[t]);
        }
    }
    runTeamPositionRule(ed, "LMDEW0");
    ed.setStatus("Back to default external steering wheel positions");
    ed.requestRedraw();
}

void defaultCockpit(Editor& ed) {
    {
        LiveUpdatesOff off(ed);
        for (int i = 0; i < 3; ++i) {
            ed.store.setText(key("LMDSW", i), D::kCockpitTexts[i]);
            ed.store.setText(key("LMDDB", i), D::kCockpitTexts[3 + i]);
        }
    }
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
