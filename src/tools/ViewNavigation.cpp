/*
 * Moves the preview camera from the quick-camera buttons and from mouse drags on the view. downgl
 * records the pointer, the drag row and that row's X, Y, Z, direction and pitch in the editor's
 * ViewDrag state. Each movegl sets new values from those start values plus the pointer's distance
 * from the start, and upgl ends the drag. movegl does nothing until downgl has set dragging.
 */
#include "veltrano/tools/ViewNavigation.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Selection.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace vt {

namespace {

// The camera-row rule, except that the detail-level keys of camera 9 above
// 60 (70 .. 100), which the rule leaves without a row, stay in camera 9's row
// instead of addressing keys that do not exist.
int dragRow(int n) {
    const int c = cameraRowBase(n);
    // Example: n = 70 gets base 0 from cameraRowBase and is dragged in row 10; any other base is
    // returned unchanged.
    return c == 0 && n > 60 && n <= 100 ? 10 : c;
}

int truncated(double v) { return static_cast<int>(std::trunc(v)); }

} // namespace

int quickCameraButtonOfCaption(const std::string& caption) {
    std::string c = caption;
    // Only a one-letter caption is upper-cased, so a lower-case letter matches its upper-case
    // caption while longer captions must match exactly.
    if (c.size() == 1) c[0] = char(std::toupper(static_cast<unsigned char>(c[0])));
    for (int i = 0; i < 15; ++i)
        if (c == kQuickCameraCaptions[i]) return i;
    return -1;
}

bool quickCameraOfButton(int index, int& camera, int& chaseFront) {
    static const int cameras[15] = {105, 106, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 101, 101, 104};
    if (index < 0 || index > 14) return false;
    camera = cameras[index];
    // Buttons 12 and 13 both pick camera 101 and set the chase side (0 and 1); every other button
    // gives -1, which leaves the preview's side as it was.
    chaseFront = index == 12 ? 0 : index == 13 ? 1 : -1;
    return true;
}

void lmdButtonPanel1ButtonClick(Editor& ed, int index) {
    int camera = 0, front = -1;
    if (!quickCameraOfButton(index, camera, front)) return;
    ed.state.SelectedCamera.number = camera;
    if (front >= 0) ed.preview.chaseFront = front == 1;
    ed.state.SelectedCamera.key = "LMDEdit" + std::to_string(camera);
    ed.state.quickCamButton = index;
    highSelCam(ed);
    ed.requestRedraw();
}

void downgl(Editor& ed, ViewDrag::Button button) {
    auto& d = ed.ext<ViewDrag>();
    d.dragging = true;
    const Point p = ed.dialogs.pointerPosition();
    d.startX = p.x;
    d.startY = p.y;
    // Direction and pitch change by 400 / viewport width per pixel, so an 800-pixel view turns 0.5
    // per pixel; the max keeps a zero width from dividing by zero.
    d.angleFactor = 400.0 / std::max(1, ed.window.viewportWidth);
    std::string key = ed.state.SelectedCamera.key;
    if (key.empty() || key[0] != 'L') key = "LMDEdit105";
    // The digits after "LMDEdit" (characters 8 to 10).
    const int number = parseInt(key.size() > 7 ? key.substr(7, 3) : std::string());
    d.row = dragRow(number);
    ed.state.SelectedCamera.number = d.row;
    if (d.row == 101 || d.row == 102) {
        d.dragging = false; // the chase camera is not dragged
        return;
    }
    d.button = button;
    const auto& s = ed.store;
    try {
        d.camX = camValue(s, d.row);
        d.camY = camValue(s, d.row + 10);
        d.camZ = camValue(s, d.row + 20);
        d.camDirection = camValue(s, d.row + 30);
        d.camPitch = camValue(s, d.row + 40);
    } catch (...) {
        d.dragging = false; // no start values: nothing to drag from
        throw;
    }
}

void movegl(Editor& ed) {
    auto& d = ed.ext<ViewDrag>();
    if (!d.dragging) return;
    auto& s = ed.store;
    const int c = d.row;
    // Movement speeds up with height: a Z of 800 gives a speed of 3.
    const double speed = std::fabs(camValue(s, c + 20) / 400.0) + 1;
    const Point p = ed.dialogs.pointerPosition();
    // Offsets are taken from the drag's start, not from the last event, so repeated moves set the
    // value rather than add to it.
    const double dx = p.x - d.startX, dy = d.startY - p.y; // moving up is positive
    switch (d.button) {
    case ViewDrag::Left: {
        const double dir = camValue(s, c + 30) * std::numbers::pi / 180.0;
        // Left moves the camera over the ground along axes turned by its direction; truncated
        // rounds toward zero.
        setCamValue(s, c + 10, truncated((std::sin(dir) * dx - std::cos(dir) * dy) * speed + d.camY));
        setCamValue(s, c, truncated((-std::sin(dir) * dy - std::cos(dir) * dx) * speed + d.camX));
        break;
    }
    case ViewDrag::Right:
        setCamValue(s, c + 20, truncated(dy * speed + d.camZ));
        break;
    case ViewDrag::Middle:
        setCamValue(s, c + 30, truncated(dx * d.angleFactor + d.camDirection));
        setCamValue(s, c + 40, truncated(dy * d.angleFactor + d.camPitch));
        break;
    }
    ed.requestRedraw();
}

void upgl(Editor& ed) { ed.ext<ViewDrag>().dragging = false; }

void registerViewNavigation(Editor& ed) {
    ed.addCommand("LMDButtonPanel1ButtonClick", [&ed](const std::string& index) {
        int i = 0;
        // An index that does not parse, and any button name other than the three, is ignored.
        if (tryParseInt(index, i)) lmdButtonPanel1ButtonClick(ed, i);
    });
    ed.addCommand("downgl", [&ed](const std::string& button) {
        if (button == "Left") downgl(ed, ViewDrag::Left);
        else if (button == "Right") downgl(ed, ViewDrag::Right);
        else if (button == "Middle") downgl(ed, ViewDrag::Middle);
    });
    ed.addCommand("Movegl", [&ed](const std::string&) { movegl(ed); });
    ed.addCommand("upgl", [&ed](const std::string&) { upgl(ed); });
}

} // namespace vt
