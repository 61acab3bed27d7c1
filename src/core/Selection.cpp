#include "veltrano/core/Selection.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

#include <optional>

namespace vt {

const char* const kCameraRowLabels[14] = {"Panel32", "Panel24", "Panel15", "Panel16", "Panel17", "Panel18", "Panel19",
                                          "Panel20", "Panel21", "Panel22", "Panel23", "Panel25", "Panel14", "Panel67"};

static std::array<float, 4> colourToRgba(std::uint32_t c) {
    return {static_cast<float>(c & 0xFF) / 256.0f, static_cast<float>((c >> 8) & 0xFF) / 256.0f,
            static_cast<float>((c >> 16) & 0xFF) / 256.0f, 1.0f};
}

static float floatOr(const ParameterStore& s, ParameterStore::Slot k) {
    long double v;
    return tryParseFloat(s.text(k), v) ? static_cast<float>(v) : 0.0f;
}
static std::int16_t intOr(const ParameterStore& s, ParameterStore::Slot k) {
    int v;
    return tryParseInt(s.text(k), v) ? static_cast<std::int16_t>(v) : 0;
}

SelectionFields::SelectionFields(const ParameterStore& s)
    : hp(s.family("LMDHP")), ew(s.family("LMDEW")), tc(s.family("LMDTC")), rc(s.family("PanelRC")),
      ac(s.family("PanelAC")), slot(s.family("lmdSlot")), panel(s.family("Panel")) {}

const SelectionFields& selectionFields(Editor& ed) {
    auto& f = ed.ext<std::optional<SelectionFields>>();
    if (!f) f.emplace(ed.store);
    return *f;
}

namespace {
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

void CarRefreshHold::finish() {
    if (!open_) return;
    open_ = false;
    auto& h = ed_.ext<RefreshHolds>();
    if (--h.held > 0 || !h.pending) return;
    h.pending = false;
    carRefresh(ed_, ed_.state.SelectedTeam);
}

void carRefresh(Editor& ed, int t) {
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
    const auto& [hp, ew, tc, rc, ac, slot, panel] = selectionFields(ed);
    p.helmetY = floatOr(s, hp[t]) / 100.0f;
    p.helmetZ = floatOr(s, hp[t + 20]) / 100.0f;
    p.wheelBoardY = floatOr(s, ew[t]) / 200.0f + ed.tables.WheelBase[0];
    p.wheelBoardZ = floatOr(s, ew[t + 20]) / 200.0f + ed.tables.WheelBase[1];
    p.tcamY = intOr(s, tc[t]);
    p.tcamZ = intOr(s, tc[t + 20]);
    if (ed.showTeamImages) ed.showTeamImages();
    p.rimColour = colourToRgba(s.entry(rc[t]).colour);
    p.armColour = colourToRgba(s.entry(ac[t]).colour);
    p.wheelsDirty = true;
    std::string item = s.selectedItem(slot[t]);
    p.carshapeName = item;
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
    if (n == 101 || n == 102) pos = 0;
    else if (n == 104) pos = 13;
    else if (n == 105) pos = 11;
    else if (n == 106) pos = 12;
    else if (n >= 1 && n <= 10) pos = n;
    // The numbers of kCameraRowLabels' Panel keys, in the same order.
    static constexpr int kLabelNumbers[14] = {32, 24, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 14, 67};
    const auto& panel = selectionFields(ed).panel;
    for (int i = 0; i < 14; ++i) ed.store.setHighlighted(panel[kLabelNumbers[i]], i == pos);
}

void highSelTeam(Editor& ed) {
    int sel = ed.state.SelectedTeam;
    auto& s = ed.store;
    const auto& panel = selectionFields(ed).panel;
    for (int t = 0; t < 11; ++t) {
        bool h = t == sel;
        s.setHighlighted(panel[46 + t], h);
        s.setHighlighted(panel[150 + t], h);
        s.setHighlighted(panel[115 + t], h);
        s.setHighlighted(panel[72 + t], h);
    }
}

} // namespace vt
