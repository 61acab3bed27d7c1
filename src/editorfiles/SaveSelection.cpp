/*
 * Turns the save dialog's check boxes into the bit masks a team file's header carries, and turns a
 * mask back into the list of its set bits. Each box sets at most one bit, and nothing here clears
 * a bit.
 */
#include "veltrano/editorfiles/SaveSelection.h"

#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

// Walks from bit 11 down to bit 0, so the list comes out highest first, which is the order the
// file's sections use. Bits 12 to 15 are ignored. For example, the mask 0x0805 gives {11, 2, 0}.
std::vector<int> maskToIndexList(std::uint16_t mask) {
    std::vector<int> v;
    for (int bit = 11; bit >= 0; --bit)
        if (mask & (1u << bit)) v.push_back(bit);
    return v;
}

namespace {
// Only ever sets the bit, so every mask keeps whatever bits it started with.
void setIf(std::uint16_t& mask, bool on, int bit) {
    if (on) mask = static_cast<std::uint16_t>(mask | (1u << bit));
}
} // namespace

SaveSelection computeSaveMasks(const ParameterStore& s) {
    SaveSelection m;
    setIf(m.cameraMask, s.checked("CBCam1"), 0);
    setIf(m.cameraMask, s.checked("CBCam2"), 11);
    // Boxes 3 to 11 take bits 2 to 10, while boxes 1, 12 and 2 take bits 0, 1 and 11, so box n is
    // not simply bit n-1. For example, CBCam12 sets bit 1.
    for (int i = 3; i <= 11; ++i) setIf(m.cameraMask, s.checked(key("CBCam", i)), i - 1);
    setIf(m.cameraMask, s.checked("CBCam12"), 1);
    // CBCam13 feeds bit 0 of miscMask, not a camera bit. Bits 1 to 3 of miscMask come from the
    // three global boxes below.
    setIf(m.miscMask, s.checked("CBCam13"), 0);
    for (int t = 0; t < 11; ++t) {
        // Column c of team t is box CB<10t+c> and sets bit t of that column's mask. For example,
        // team 3, column 5 is CB35, which sets bit 3 of rimMask.
        auto box = [&](int column) { return s.checked(key("CB", 10 * t + column)); };
        setIf(m.tcamMask, box(1), t);
        setIf(m.helmetMask, box(2), t);
        setIf(m.wheelMask, box(3), t);
        setIf(m.armMask, box(4), t);
        setIf(m.rimMask, box(5), t);
        setIf(m.tyreMask, box(6), t);
        setIf(m.slotMask, box(7), t);
    }
    setIf(m.miscMask, s.checked("CBSTWheel"), 1);
    setIf(m.miscMask, s.checked("CBDash"), 2);
    setIf(m.miscMask, s.checked("CBTyres"), 3);
    return m;
}

} // namespace vt
