#include "veltrano/editorfiles/TeamFile.h"

#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/PrintableText.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/StoreKeys.h"

#include <bit>

namespace vt {

namespace {
void headerOf(ByteWriter& w, const SaveSelection& m) {
    w.u16(kTeamFileVersion);
    for (std::uint16_t v : {m.cameraMask, m.tcamMask, m.helmetMask, m.armMask, m.rimMask, m.tyreMask, m.miscMask,
                            m.wheelMask, m.slotMask})
        w.u16(v);
}

void pairF(ByteWriter& w, const ParameterStore& s, const char* family, int t, long double divisor) {
    w.f32(scaledDown(s, key(family, t + 20), divisor));
    w.f32(scaledDown(s, key(family, t), divisor));
}
} // namespace

Bytes buildTeamFile(const Editor& ed, const SaveSelection& m) {
    const ParameterStore& s = ed.store;
    const auto& cf = ed.tables.CockpitFloats;
    ByteWriter w;
    headerOf(w, m);
    for (int r : maskToIndexList(m.cameraMask))
        for (std::int16_t v : cameraRecordFromStore(s, r, CameraForm::Shown)) w.i16(v);
    if (m.miscMask & kMiscChase) {
        w.i16(wrap16(s.intValue("LMDEdit101")));
        w.i16(wrap16(s.intValue("LMDEdit102")));
    }
    for (int t : maskToIndexList(m.tcamMask)) {
        w.i16(wrap16(2LL * s.intValue(key("LMDTC", t + 20)) - 122));
        w.i16(wrap16(2LL * s.intValue(key("LMDTC", t)) + 160));
    }
    for (int t : maskToIndexList(m.helmetMask)) pairF(w, s, "LMDHP", t, 100);
    for (int t : maskToIndexList(m.wheelMask)) pairF(w, s, "LMDEW", t, 200);
    for (int t : maskToIndexList(m.armMask)) w.u32(ColourToRaw(s.colour(key("PanelAC", t)), true));
    for (int t : maskToIndexList(m.rimMask)) w.u32(ColourToRaw(s.colour(key("PanelRC", t)), false));
    for (int t : maskToIndexList(m.tyreMask)) w.i32(s.position(key("UpDown", t + 1)));
    if (m.miscMask & kMiscTyrePositions) {
        for (int k = 1; k <= 4; ++k) {
            w.f32(scaledDown(s, key("LMDTP", 3 * k - 2), 100));
            w.f32(scaledDown(s, key("LMDTP", 3 * k), 100));
            w.f32(scaledDown(s, key("LMDTP", 3 * k - 1), 100));
        }
    }
    if (m.miscMask & kMiscDashboard)
        for (int i : {kDashX, kDashZ, kDashY}) w.f32(cf[i]);
    if (m.miscMask & kMiscCockpitWheel)
        for (int i : {kWheelX, kWheelZ, kWheelY}) w.f32(cf[i]);
    for (int t = 0; t < 11; ++t) {
        if (!(m.slotMask & (1u << t))) continue;
        std::string name = s.selectedItem(key("lmdSlot", t));
        if (name.size() > 32)
            throw Error("The carshape name \"" + printable(name) + "\" of " + kTeamOrderNames[t] +
                        " is longer than 32 characters; the team file was not saved.");
        w.slot(name, 32);
    }
    return std::move(w.data());
}

std::size_t teamFileSectionBytes(int version, const SaveSelection& m) {
    auto n = [](std::uint16_t mask) { return static_cast<std::size_t>(std::popcount(mask & 0xFFFu)); };
    std::size_t bytes = 20 * n(m.cameraMask) + 4 * n(m.tcamMask) + 8 * n(m.helmetMask) + 4 * n(m.armMask) +
                        4 * n(m.rimMask) + 4 * n(m.tyreMask);
    if (m.miscMask & kMiscChase) bytes += 4;
    if (m.miscMask & kMiscTyrePositions) bytes += 48;
    if (m.miscMask & kMiscDashboard) bytes += 12;
    if (m.miscMask & kMiscCockpitWheel) bytes += 12;
    if (version >= 4) bytes += 8 * n(m.wheelMask) + 32 * n(m.slotMask);
    return bytes;
}

} // namespace vt
