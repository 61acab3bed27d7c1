/*
 * Builds a team file from the store's fields and the game tables, writing only the sections the
 * save masks select. They follow the header in the order the reader expects them.
 * teamFileSectionBytes gives the size of those sections, which the reader uses to check a file's
 * length. A value that a field or the tables cannot show throws before any bytes are returned.
 */
#include "veltrano/editorfiles/TeamFile.h"

#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/PrintableText.h"
#include "veltrano/core/StoreKeys.h"

#include <bit>

namespace vt {

namespace {
void headerOf(ByteWriter& w, const SaveSelection& m) {
    // All nine masks are always written, giving a 20-byte header after the version word.
    w.u16(kTeamFileVersion);
    for (std::uint16_t v : {m.cameraMask, m.tcamMask, m.helmetMask, m.armMask, m.rimMask, m.tyreMask, m.miscMask,
                            m.wheelMask, m.slotMask})
        w.u16(v);
}

void pairF(ByteWriter& w, const ParameterStore& s, const char* family, int t) {
    // Field t+20 is written first, matching the reader's Z-then-Y pair.
    w.f32(fileFloat(s, key(family, t + 20)));
    w.f32(fileFloat(s, key(family, t)));
}

// A cockpit float as the tables hold it, refused when its field could not
// show it (the file would not load again).
float cockpitFloat(const GameTables& tb, int i) {
    const std::string field = cockpitField(i);
    const FieldCodec& c = codecOf(field);
    float v = tb.CockpitFloats[static_cast<std::size_t>(i)];
    if (!c.showsInRange(v))
        throw ConversionError(fieldName(field) + ": the value held, " + c.shownOfFloat(v) +
                                  ", is out of the range of the game's numbers (allowed: " + c.rangeText() + ")",
                              field);
    return v;
}
} // namespace

Bytes buildTeamFile(const Editor& ed, const SaveSelection& m) {
    const ParameterStore& s = ed.store;
    ByteWriter w;
    headerOf(w, m);
    for (int r : maskToIndexList(m.cameraMask))
        for (std::int16_t v : toShownForm(r, cameraRecordFromStore(s, r))) w.i16(v);
    if (m.miscMask & kMiscChase) {
        // The chase fields are written as shown integers. The reader converts them to game form
        // through fileInt.
        w.i16(static_cast<std::int16_t>(checkedShownInt(s, "LMDEdit101")));
        w.i16(static_cast<std::int16_t>(checkedShownInt(s, "LMDEdit102")));
    }
    for (int t : maskToIndexList(m.tcamMask)) {
        w.i16(static_cast<std::int16_t>(fileInt(s, key("LMDTC", t + 20))));
        w.i16(static_cast<std::int16_t>(fileInt(s, key("LMDTC", t))));
    }
    for (int t : maskToIndexList(m.helmetMask)) pairF(w, s, "LMDHP", t);
    for (int t : maskToIndexList(m.wheelMask)) pairF(w, s, "LMDEW", t);
    for (int t : maskToIndexList(m.armMask)) w.u32(ColourToRaw(s.colour(key("PanelAC", t)), true));
    for (int t : maskToIndexList(m.rimMask)) w.u32(ColourToRaw(s.colour(key("PanelRC", t)), false));
    // The up-down position is the brand index that setTyreBrand sets back when the file is read.
    for (int t : maskToIndexList(m.tyreMask)) w.i32(s.position(key("UpDown", t + 1)));
    if (m.miscMask & kMiscTyrePositions) {
        for (int k = 1; k <= 4; ++k) {
            // The order 3k-2, 3k, 3k-1 mirrors showTyrePositions, so reading the file restores
            // each field.
            w.f32(fileFloat(s, key("LMDTP", 3 * k - 2)));
            w.f32(fileFloat(s, key("LMDTP", 3 * k)));
            w.f32(fileFloat(s, key("LMDTP", 3 * k - 1)));
        }
    }
    // The cockpit floats follow their fields as they are edited; a field
    // holding what its float cannot is refused as Apply All refuses it.
    if (m.miscMask & kMiscDashboard)
        for (int i : {kDashX, kDashY, kDashZ}) fileFloat(s, cockpitField(i));
    // The values are dropped, and each call only serves to throw. Every selected cockpit field is
    // checked before any cockpit float is written.
    if (m.miscMask & kMiscCockpitWheel)
        for (int i : {kWheelX, kWheelY, kWheelZ}) fileFloat(s, cockpitField(i));
    if (m.miscMask & kMiscDashboard)
        for (int i : {kDashX, kDashZ, kDashY}) w.f32(cockpitFloat(ed.tables, i));
    if (m.miscMask & kMiscCockpitWheel)
        for (int i : {kWheelX, kWheelZ, kWheelY}) w.f32(cockpitFloat(ed.tables, i));
    for (int t = 0; t < 11; ++t) {
        if (!(m.slotMask & (1u << t))) continue;
        // The name must fit the 32-byte slot. A longer one throws and the whole save is abandoned.
        std::string name = carshapeFileText(s.selectedItem(key("lmdSlot", t)), t, false);
        if (name.size() > 32)
            throw Error("The carshape name \"" + printable(s.selectedItem(key("lmdSlot", t))) + "\" of " + kTeamOrderNames[t] +
                        " is longer than 32 characters; the team file was not saved.");
        w.slot(name, 32);
    }
    return std::move(w.data());
}

std::size_t teamFileSectionBytes(int version, const SaveSelection& m) {
    // Only the low twelve bits are counted, as the reader does. A camera record takes 20 bytes, a
    // T-cam 4, a helmet 8, and a colour or tyre type 4.
    auto n = [](std::uint16_t mask) { return static_cast<std::size_t>(std::popcount(mask & 0xFFFu)); };
    std::size_t bytes = 20 * n(m.cameraMask) + 4 * n(m.tcamMask) + 8 * n(m.helmetMask) + 4 * n(m.armMask) +
                        4 * n(m.rimMask) + 4 * n(m.tyreMask);
    if (m.miscMask & kMiscChase) bytes += 4;
    if (m.miscMask & kMiscTyrePositions) bytes += 48;
    if (m.miscMask & kMiscDashboard) bytes += 12;
    if (m.miscMask & kMiscCockpitWheel) bytes += 12;
    // Version 4 adds 8 bytes per wheel pair and 32 per slot. For example, version 4 with two
    // camera records, tyre positions and two slots gives 40 + 48 + 64 = 152 bytes.
    if (version >= 4) bytes += 8 * n(m.wheelMask) + 32 * n(m.slotMask);
    return bytes;
}

} // namespace vt
