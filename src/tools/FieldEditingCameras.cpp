// Camera selection from fields, row labels and the chase switch, and the
// mouse drag on camera fields.
#include "veltrano/tools/FieldEditing.h"
#include "FieldEditingInternal.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"

#include <cstring>

namespace vt {

// strchr also matches the string's terminating zero, so a zero character is excluded first.
static bool numberCharacter(char c) { return c != 0 && std::strchr("-1234567890.", c); }

// The key filter: 8 (backspace) and number characters pass; any other key beeps and is refused.
bool fieldKey(Editor& ed, char c) {
    if (c == 8 || numberCharacter(c)) return true;
    ed.dialogs.beep();
    return false;
}

// The paste filter keeps the number characters in their order; "1a2" becomes "12" with one beep.
std::string fieldText(Editor& ed, const std::string& text) {
    std::string kept;
    for (char c : text)
        if (numberCharacter(c)) kept.push_back(c);
    if (kept.size() != text.size()) ed.dialogs.beep();
    return kept;
}

// Page fields are 1 to 60, 101, 102, every tenth number from 104 to 154 and from 105 to 155, and
// 106, 136, 146, 156; 124 passes, 126 does not.
bool isCameraPageField(int n) {
    if (n >= 1 && n <= 60) return true;
    if (n == 101 || n == 102) return true;
    for (int base : {104, 105})
        if (n >= base && n <= base + 50 && (n - base) % 10 == 0) return true;
    return n == 106 || n == 136 || n == 146 || n == 156;
}

// Detail fields are 61 to 100, then 165, 175, 185, 195 and 166, 176, 186, 196.
bool isCameraDetailField(int n) {
    if (n >= 61 && n <= 100) return true;
    for (int base : {105, 106})
        if (n >= base + 60 && n <= base + 90 && (n - base) % 10 == 0) return true;
    return false;
}

// Mirrors quickSelect's camera table: 105 gives 0, 2 to 10 give themselves, 1 gives 11, 104 gives
// 14, and the chase rows give 12 or 13 depending on chaseFront; any other row gives 0.
int quickCamButtonOfRow(int row, bool chaseFront) {
    switch (row) {
    case 105: return 0;
    case 106: return 1;
    case 1: return 11;
    case 101: case 102: return chaseFront ? 13 : 12;
    case 104: return 14;
    default: return row >= 2 && row <= 10 ? row : 0;
    }
}

namespace fe {

int cameraNumber(const std::string& key) {
    // The family must be exactly seven characters starting with L or l; "LMDEdit42" gives 42.
    if (key.size() <= 7) return -1;
    auto [family, n] = ParameterStore::splitKey(key);
    if (family.size() != 7 || (family[0] != 'L' && family[0] != 'l')) return -1;
    return n;
}

bool textCheckFails(const Editor& ed, const std::string& key) {
    const std::string& t = ed.store.text(key);
    return t.empty() || t == "-";
}

// The quick-camera selection (the bar's button action), run through the
// preview's command when it is there.
void quickSelect(Editor& ed, int button) {
    // When the preview has registered this command, it performs the whole selection and the
    // fallback below is skipped.
    if (ed.hasCommand("LMDButtonPanel1ButtonClick")) {
        ed.call("LMDButtonPanel1ButtonClick", std::to_string(button));
        return;
    }
    // Button index to camera number; buttons 12 and 13 both pick 101 and differ only in
    // chaseFront.
    static const int cameras[15] = {105, 106, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 101, 101, 104};
    if (button < 0 || button > 14) return;
    if (button == 12) ed.preview.chaseFront = false;
    if (button == 13) ed.preview.chaseFront = true;
    ed.state.SelectedCamera.number = cameras[button];
    ed.state.SelectedCamera.key = "LMDEdit" + std::to_string(cameras[button]);
    ed.state.quickCamButton = button;
    highSelCam(ed);
    ed.requestRedraw();
}

// Change and change2: the camera of the field last pressed becomes the
// selected camera; change2 also moves the quick-camera highlight.
void cameraByField(Editor& ed, const std::string& key, bool withButton) {
    if (!ed.state.live() || textCheckFails(ed, key)) return;
    ed.setStatus("");
    // The number comes from SelectedCamera.key, which Clicdown set, not from the key argument;
    // that argument only feeds the text check.
    int n = cameraNumber(ed.state.SelectedCamera.key);
    if (n >= 0) ed.state.SelectedCamera.number = n;
    if (withButton) {
        ed.state.quickCamButton = quickCamButtonOfRow(cameraRowBase(ed.state.SelectedCamera.number), ed.preview.chaseFront);
        highSelCam(ed);
    }
    ed.requestRedraw();
}

} // namespace fe

namespace {

using fe::cameraNumber;

// A direction field has a partner ten above (31 pairs with 41, 135 with 145) that the vertical
// drag moves.
bool isDirField(int n) { return (n >= 31 && n <= 40) || n == 135 || n == 136; }

void panel25Click(Editor& ed, const std::string& label) {
    // Labels compare case-insensitively; Panel32 is the chase row, whose button follows
    // chaseFront; an unknown label does nothing.
    static const struct { const char* label; int button; } rows[] = {
        {"Panel25", 0}, {"Panel14", 1}, {"Panel15", 2}, {"Panel16", 3}, {"Panel17", 4}, {"Panel18", 5},
        {"Panel19", 6}, {"Panel20", 7}, {"Panel21", 8}, {"Panel22", 9}, {"Panel23", 10}, {"Panel24", 11},
        {"Panel32", -1}, {"Panel67", 14}};
    for (auto& r : rows) {
        if (toLower(label) != toLower(r.label)) continue;
        fe::quickSelect(ed, r.button >= 0 ? r.button : (ed.preview.chaseFront ? 13 : 12));
        return;
    }
}

// Each click flips the chase side and selects camera 101; the caption names the new side.
void switchClick(Editor& ed) {
    ed.state.SelectedCamera.number = 101;
    ed.state.SelectedCamera.key = "LMDEdit101";
    ed.preview.chaseFront = !ed.preview.chaseFront;
    ed.store.setCaption("Switch", ed.preview.chaseFront ? "Front Cam" : "Rear Cam", false);
    ed.state.quickCamButton = ed.preview.chaseFront ? 13 : 12;
    highSelCam(ed);
    ed.requestRedraw();
}

void clicdown(Editor& ed, const std::string& key) {
    int n = cameraNumber(key);
    if (n < 0) return;
    // Convert first: a press on a field that is not a number starts no drag.
    int start0 = camValue(ed.store, n);
    int start1 = isDirField(n) ? camValue(ed.store, n + 10) : 0;
    auto& d = ed.ext<FieldDragState>();
    d.fieldDragActive = true;
    d.dragOrigin = ed.dialogs.pointerPosition();
    // The store's name for the field is kept, and move reads its number back from it.
    ed.state.SelectedCamera.key = ed.store.entry(key).name;
    d.camStart[0] = start0;
    d.camStart[1] = start1;
}

void move(Editor& ed) {
    auto& d = ed.ext<FieldDragState>();
    // Only between Clicdown and Clicup does moving the pointer edit a field.
    if (!d.fieldDragActive || ed.state.SelectedCamera.key.empty()) return;
    int n = cameraNumber(ed.state.SelectedCamera.key);
    if (n < 0) return;
    Point p = ed.dialogs.pointerPosition();
    // Start 100 with the pointer 15 px right gives 115; for the partner, start 20 with the pointer
    // 5 px up gives 25.
    setCamValue(ed.store, n, d.camStart[0] + (p.x - d.dragOrigin.x));
    if (isDirField(n)) setCamValue(ed.store, n + 10, d.camStart[1] + (d.dragOrigin.y - p.y));
}

} // namespace

void fe::registerCameraEditing(Editor& ed) {
    // cameraByField does nothing while live updates are off.
    ed.store.bindRule("LMDEdit", Field::Text, [&ed](const std::string& key, int n) {
        // Every LMDEdit field fires this rule; only page fields select a camera, so detail fields
        // and 107 pass through.
        if (isCameraPageField(n)) cameraByField(ed, key, false);
    });
    ed.addCommand("Change", [&ed](const std::string& key) { cameraByField(ed, key, false); });
    ed.addCommand("change2", [&ed](const std::string& key) { cameraByField(ed, key, true); });
    ed.addCommand("Panel25Click", [&ed](const std::string& label) { panel25Click(ed, label); });
    ed.addCommand("SwitchClick", [&ed](const std::string&) { switchClick(ed); });
    // A label outside teamOfLabel's ranges gives -1 and refreshes nothing.
    ed.addCommand("Panel115Click", [&ed](const std::string& label) {
        int t = teamOfLabel(label);
        if (t >= 0) carRefresh(ed, t);
    });
    ed.addCommand("Clicdown", [&ed](const std::string& key) { clicdown(ed, key); });
    ed.addCommand("Move", [&ed](const std::string&) { move(ed); });
    ed.addCommand("Clicup", [&ed](const std::string&) { ed.ext<FieldDragState>().fieldDragActive = false; });
}

} // namespace vt
