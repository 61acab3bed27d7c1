// Page "Cameras": one row per camera, X, Y, Z and three angles.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QGroupBox>
#include <QPushButton>

namespace vt {

namespace {
// Column offsets and geometry: X, Y, Z wide enough for "-2000", the angles
// for "-180"; the row labels for "Chase Cameras".
constexpr int kColX[6] = {94, 134, 174, 214, 250, 286};
constexpr int kColW[6] = {38, 38, 38, 34, 34, 34};
constexpr int kLabelX = 4, kLabelW = 88;
} // namespace

QWidget* buildCamerasPage(PageBuilder& pb) {
    auto* page = new QWidget;
    auto* g = pb.group(page, "Camera Positions", 4, 4, 326, 330);
    const char* heads[6] = {"X", "Y", "Z", "Dir.", "Pitch", "Roll"};
    int y = 18;
    pb.button(g, "DefaultButton", "Default", "DefaultCams", kLabelX, y, kLabelW, kFieldHeight + 2);
    for (int k = 0; k < 6; ++k) pb.label(g, heads[k], kColX[k], y, kColW[k], kFieldHeight);
    y += kRowPitch + 4;

    auto row = [&](const char* label, int base) {
        pb.panel(g, label, kLabelX, y, kLabelW, kFieldHeight, "Panel25Click", true);
        for (int k = 0; k < 6; ++k)
            pb.field(g, key("LMDEdit", base + 10 * k), kColX[k], y, kColW[k], kFieldHeight, cameraFieldEvents(), true);
        y += kRowPitch + 2;
    };
    row("Panel25", 105);
    // T-cam: its Y and Z are per team, on the Positions page.
    pb.panel(g, "Panel14", kLabelX, y, kLabelW, kFieldHeight, "Panel25Click", true);
    pb.field(g, "LMDEdit106", kColX[0], y, kColW[0], kFieldHeight, cameraFieldEvents(), true);
    pb.field(g, "LMDEdit103", kColX[1], y, kColX[2] + kColW[2] - kColX[1], kFieldHeight);
    for (int k = 3; k < 6; ++k)
        pb.field(g, key("LMDEdit", 106 + 10 * k), kColX[k], y, kColW[k], kFieldHeight, cameraFieldEvents(), true);
    y += kRowPitch + 2;
    for (int i = 0; i < 9; ++i) row(key("Panel", 15 + i).c_str(), 2 + i);
    row("Panel24", 1);
    // Chase cameras: height and distance, and the side switch.
    pb.panel(g, "Panel32", kLabelX, y, kLabelW, kFieldHeight, "Panel25Click", true);
    pb.field(g, "LMDEdit101", kColX[1], y, kColW[1], kFieldHeight, cameraFieldEvents(), true);
    pb.field(g, "LMDEdit102", kColX[2], y, kColW[2], kFieldHeight, cameraFieldEvents(), true);
    pb.button(g, "Switch", "Rear Cam", "SwitchClick", kColX[3], y - 1, kColX[5] + kColW[5] - kColX[3], kFieldHeight + 2);
    y += kRowPitch + 2;
    row("Panel67", 104);
    g->resize(g->width(), y + 6);
    return page;
}

} // namespace vt
