/*
 * Keeps the car preview and the highlighted labels in step with the selected team and camera.
 * carRefresh copies one team's helmet, wheel board, camera, colour and carshape values from the
 * store into the preview. While any CarRefreshHold is open, the refresh is deferred, so a batch of
 * changes triggers a single refresh for the last team chosen.
 */
#include "veltrano/core/Selection.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"


namespace vt {

const char* const kCameraRowLabels[14] = {"Panel32", "Panel24", "Panel15", "Panel16", "Panel17", "Panel18", "Panel19",
                                          "Panel20", "Panel21", "Panel22", "Panel23", "Panel25", "Panel14", "Panel67"};

static std::array<float, 4> colourToRgba(std::uint32_t c) {
    return {static_cast<float>(c & 0xFF) / 256.0f, static_cast<float>((c >> 8) & 0xFF) / 256.0f,
            static_cast<float>((c >> 16) & 0xFF) / 256.0f, 1.0f};
}

// Text that does not parse reads as 0, here and in intOr.
static float floatOr(const ParameterStore& s, const std::string& k) {
    long double v;
    return tryParseFloat(s.text(k), v) ? static_cast<float>(v) : 0.0f;
}
static std::int16_t intOr(const ParameterStore& s, const std::string& k) {
    int v;
    return tryParseInt(s.text(k), v) ? static_cast<std::int16_t>(v) : 0;
}

namespace {
// Per-editor count of open holds, and whether a refresh was asked for while held. With two holds
// open, carRefresh(3) then carRefresh(5) leave team 5 selected, and one refresh runs when the
// second hold finishes.
struct RefreshHolds {
    int held = 0;
    bool pending = false;
};
} // namespace

CarRefreshHold::CarRefreshHold(Editor& ed) : ed_(ed) { ++ed_.ext<RefreshHolds>().held; }

CarRefreshHold::~CarRefreshHold() {
    if (!open_) return;
    try {
        finish();
    } catch (...) {
        // Reading the fields does not fail; a failure to report one changes nothing shown.
    }
}

// Runs once per hold; only the last hold to close performs the deferred refresh.
void CarRefreshHold::finish() {
    if (!open_) return;
    open_ = false;
    auto& h = ed_.ext<RefreshHolds>();
    if (--h.held > 0 || !h.pending) return;
    h.pending = false;
    carRefresh(ed_, ed_.state.SelectedTeam);
}

void carRefresh(Editor& ed, int t) {
    // Only teams 0 to 10 are refreshed; any other value leaves the selection as it is.
    if (t < 0 || t > 10) return;
    if (auto& h = ed.ext<RefreshHolds>(); h.held > 0) {
        ed.state.SelectedTeam = t;
        h.pending = true;
        return;
    }
    auto& s = ed.store;
    ed.setStatus("");
    ed.state.SelectedTeam = t;
    auto& p = ed.preview;
    p.helmetY = floatOr(s, key("LMDHP", t)) / 100.0f;
    p.helmetZ = floatOr(s, key("LMDHP", t + 20)) / 100.0f;
    p.wheelBoardY = floatOr(s, key("LMDEW", t)) / 200.0f + ed.tables.WheelBase[0];
    p.wheelBoardZ = floatOr(s, key("LMDEW", t + 20)) / 200.0f + ed.tables.WheelBase[1];
    p.tcamY = intOr(s, key("LMDTC", t));
    p.tcamZ = intOr(s, key("LMDTC", t + 20));
    if (ed.showTeamImages) ed.showTeamImages();
    p.rimColour = colourToRgba(s.colour(key("PanelRC", t)));
    p.armColour = colourToRgba(s.colour(key("PanelAC", t)));
    p.wheelsDirty = true;
    std::string item = s.selectedItem(key("lmdSlot", t));
    p.carshapeName = item;
    // The body is reloaded only when the slot item differs from the one loaded, while the wheels
    // are always marked for redrawing.
    if (!p.loadedCarshapeItemValid || item != p.loadedCarshapeItem) p.bodyDirty = true;
    p.loadedCarshapeItem = item;
    p.loadedCarshapeItemValid = true;
    highSelTeam(ed);
    ed.requestRedraw();
}

void highSelCam(Editor& ed) {
    if (!ed.state.live()) return;
    int n = cameraRowBase(ed.state.SelectedCamera.number);
    ed.state.SelectedCamera.number = n;
    int pos = -1;
    // Maps the row base number to a position in kCameraRowLabels: 105 highlights "Panel25".
    // Numbers not listed give -1, which clears every row.
    if (n == 101 || n == 102) pos = 0;
    else if (n == 104) pos = 13;
    else if (n == 105) pos = 11;
    else if (n == 106) pos = 12;
    else if (n >= 1 && n <= 10) pos = n;
    for (int i = 0; i < 14; ++i) ed.store.setHighlighted(kCameraRowLabels[i], i == pos);
}

void highSelTeam(Editor& ed) {
    int sel = ed.state.SelectedTeam;
    auto& s = ed.store;
    for (int t = 0; t < 11; ++t) {
        bool h = t == sel;
        // Each team has four labels at fixed offsets: with team 2 selected, Panel48, Panel152,
        // Panel117 and Panel74 are highlighted.
        for (int first : {46, 150, 115, 72}) s.setHighlighted(key("Panel", first + t), h);
    }
}

} // namespace vt
