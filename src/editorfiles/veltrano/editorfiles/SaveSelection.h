#pragma once
// What a team file holds: nine bit masks, one bit per camera record, per team
// or per car-wide value, taken from the save-selection dialog's boxes.
#include <cstdint>
#include <vector>

namespace vt {

class ParameterStore;

struct SaveSelection {
    std::uint16_t cameraMask = 0; // bit r: camera record r (0..11)
    std::uint16_t tcamMask = 0;   // bit t: team t's T-cam position
    std::uint16_t helmetMask = 0;
    std::uint16_t armMask = 0;
    std::uint16_t rimMask = 0;
    std::uint16_t tyreMask = 0;
    std::uint16_t miscMask = 0;   // bits 0..3: chase cameras, cockpit wheel, dashboard, tyre positions
    std::uint16_t wheelMask = 0;  // bit t: team t's external steering wheel
    std::uint16_t slotMask = 0;   // bit t: team t's carshape name
    bool operator==(const SaveSelection&) const = default;
};

enum MiscBit : std::uint16_t { kMiscChase = 1, kMiscCockpitWheel = 2, kMiscDashboard = 4, kMiscTyrePositions = 8 };

// The indexes of the set bits 11 down to 0, highest first.
std::vector<int> maskToIndexList(std::uint16_t mask);

// The masks of the dialog's checked boxes (CBCam1..CBCam13, CB<10t+1..7>,
// CBSTWheel, CBDash, CBTyres).
SaveSelection computeSaveMasks(const ParameterStore& store);

// The mask bits that name something that exists: twelve camera records,
// eleven teams, four car-wide values.
constexpr std::uint16_t kCameraBits = 0x0FFF;
constexpr std::uint16_t kTeamBits = 0x07FF;
constexpr std::uint16_t kMiscBits = 0x000F;

} // namespace vt
