#pragma once
// The game's own 2001-season values, built into the editor. The "Default"
// buttons, Default All and the demo installation all take them from here;
// nothing else defines them. Values are in the units the window shows
// (BHP, centimetres, 0..255 colour bytes), not in the game's raw encodings.
// Plain constant tables: nothing here can fail.
#include <array>

#include "veltrano/core/StoreKeys.h"

namespace vt::defaults2001 {

inline constexpr int kTeams = 11;   // Ferrari, McLaren, ..., Prost
inline constexpr int kDrivers = 22; // driver d drives for team d / 2

// ---- Cameras page -------------------------------------------------------

// One camera row: its label, the row base of its keys (the value of column c
// goes to camera number base + 10 * c) and the six values X, Y, Z, Dir.,
// Pitch, Roll.
struct CameraRow {
    const char* label;
    int base;
    int x, y, z, dir, pitch, roll;
};
// The 13 rows in window order. "Camera 4" holds its Z for an executable whose
// version byte is 0; see kCamera4ZOtherVersions. The T-cam's Y and Z land on
// numbers whose writes are dropped, so they have no effect.
extern const std::array<CameraRow, 13> kCameras;
inline constexpr int kCamera4Row = 5;          // index of "Camera 4" in kCameras
inline constexpr int kCamera4ZOtherVersions = -20; // version byte not 0
// The chase camera (LMDEdit101, LMDEdit102).
inline constexpr int kChaseCamera101 = -768;
inline constexpr int kChaseCamera102 = 192;

// ---- Positions page -----------------------------------------------------

// Per-team positions: T-cam (LMDTC t / t+20), helmet (LMDHP t / t+20) and
// external steering wheel (LMDEW t / t+20), Y and Z each.
struct TeamPositions {
    int tcamY, tcamZ;
    int helmetY, helmetZ;
    int wheelY;
    float wheelZ; // the only fractional one (McLaren -4.4); shown with one decimal
};
extern const std::array<TeamPositions, kTeams> kTeamPositions;

// Cockpit floats (steering wheel X, Y, Z, dashboard X, Y, Z); the fields
// LMDSW0..2 and LMDDB0..2 show them through their codecs.
extern const std::array<float, 6> kCockpitFloats;

// Wheel positions: the four points (x, y, z, in metres) of the collision
// mesh and the twelve key values LMDTP1..12 (x, z, y per point, hundredfold
// and rounded).
struct TyrePoint {
    float x, y, z;
};
extern const std::array<TyrePoint, 4> kTyrePoints;
extern const std::array<int, 12> kTyrePositionKeys;

// ---- Teams page ---------------------------------------------------------

struct Rgb {
    int r, g, b;
    // The colour value of a swatch: red + 256 * green + 65536 * blue.
    constexpr int value() const { return r + 256 * g + 65536 * b; }
};
extern const std::array<Rgb, kTeams> kArmColours; // PanelAC t (car 1)
extern const std::array<Rgb, kTeams> kRimColours; // PanelRC t (car 1)

// Tyre brand index per team: 0 Bridgestone, 1 Michelin, 2 McLaren.
extern const std::array<int, kTeams> kTyreBrands;

// Team data: names (lower case, as the fields hold them), powers in BHP,
// the failure value and the number of gears.
struct TeamData {
    const char* teamName;
    const char* engineName;
    int qualifyingBhp;
    int raceBhp;
    int failure;
    int gears;
};
extern const std::array<TeamData, kTeams> kTeamData;
// The game stores a power as BHP + kPowerRawOffset.
inline constexpr int kPowerRawOffset = 32817;

// ---- Drivers page -------------------------------------------------------

extern const std::array<const char*, kDrivers> kDriverNames; // lower case
struct DriverData {
    int number;    // car number (13 is skipped)
    int ability;   // same value for qualifying and race
    int variation; // same value for qualifying and race
};
extern const std::array<DriverData, kDrivers> kDriverData;

// The BHP/ability ratio of the performance calculator.
inline constexpr const char* kPerfRatio = "10.3391";

// ---- Carshapes and images -----------------------------------------------

// Default carshape names for slots 0..10 (also the team order names).
inline const std::array<const char*, kTeams>& kCarshapeNames = kTeamOrderNames;

// The team image numbers (file name without ".gpi"): entries 2t and 2t + 1
// are the drivers of team t, entry 22 + t its grid car.
extern const std::array<int, 33> kImageNumbers;

} // namespace vt::defaults2001
