#pragma once
// Where the game keeps its tables inside GP4.exe. The byte at offset 312
// identifies the build; every offset the editor reads or writes in the
// executable is named here, once per layout.
#include <cstdint>
#include <optional>

namespace vt {

struct ExeLayout {
    char name;                        // 'A' or 'B'
    std::uint32_t cockpitBase;        // C: dashboard and steering-wheel floats
    std::uint32_t rimTeam4;           // rim colour of team 4
    std::uint32_t rimTeam4Companion;  // written only: companion + rim colour of team 4
    std::uint32_t rimCompanionAddend; // the value added to that rim colour
    std::uint32_t rimOthers;          // ten rim colours, stride 8
    std::uint32_t carshapeNames;      // eleven 32-byte slots
    std::uint32_t frontTyreSwitch, rearTyreSwitch, helmetSwitch, carshapeSwitch;
    std::uint32_t extWheels;          // float Z, float Y per team, stride 8
    std::uint32_t helmets;            // float Z, float Y per team, stride 8
    std::uint32_t tcams;              // i16 Z, i16 Y per team, stride 4
    std::uint32_t armColours;         // stride 4
    std::uint32_t wheelBase;          // two floats, read only
    std::uint32_t cameraBase;         // K: chase Y, chase Z (+24), records (+32)
    std::uint32_t performanceTable;   // 253 bytes
    std::uint32_t secondTeamTyreText; // 16-byte text slot (read position)
};

inline constexpr std::uint32_t kVersionByteOffset = 312;

// Offsets of the six cockpit floats from the cockpit base, in the order of
// GameTables::CockpitFloats (steering wheel X, Y, Z, dashboard X, Y, Z).
inline constexpr std::uint32_t kCockpitFloatOffsets[6] = {36, 56, 46, 0, 26, 16};
inline constexpr std::uint32_t kChaseZOffset = 24;
inline constexpr std::uint32_t kCameraRecordsOffset = 32;
inline constexpr std::uint32_t kCameraRecordBytes = 20;
inline constexpr std::uint32_t kCarshapeSlot = 32;
inline constexpr std::uint32_t kPerformanceTableBytes = 253;
inline constexpr std::uint32_t kTyreTextSlot = 16;

extern const ExeLayout kLayoutA;
extern const ExeLayout kLayoutB;

// The raw byte at offset 312 as the editor keeps it: "G" counts as "f".
std::uint8_t versionFromRawByte(std::uint8_t raw);
// Layout A for "f", layout B for every other version byte.
const ExeLayout& exeLayoutFor(std::uint8_t versionByte);
// Whether the carshape names are known for this build ("f" and 0 only).
bool carshapeNamesKnown(std::uint8_t versionByte);
// Where the second team's tyre text is written; none for builds whose
// position is unknown ("f" uses layout A, 0 layout B).
std::optional<std::uint32_t> tyreTextWriteOffset(std::uint8_t versionByte);
// The smallest executable that holds every table of the layout.
std::uint64_t requiredExecutableSize(const ExeLayout& layout);

} // namespace vt
