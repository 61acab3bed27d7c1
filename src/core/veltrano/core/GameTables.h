#pragma once
// The raw values as they stand in the game files, one field per table. Import
// All reads the files into it; Apply All converts the store back into it and
// writes it out. Strings hold text without padding.
#include <array>
#include <cstdint>
#include <string>

namespace vt {

constexpr int kTeams = 11;
constexpr int kDrivers = 22;
constexpr int kCameraRecords = 12;

struct PairF { float z = 0, y = 0; };
struct PairI16 { std::int16_t z = 0, y = 0; };
struct PairU16 { std::uint16_t qualifying = 0, race = 0; };

struct GameTables {
    std::array<std::array<std::int16_t, 10>, kCameraRecords> CameraRecords{};
    std::int16_t ChaseY = 0, ChaseZ = 0;
    std::array<float, 6> CockpitFloats{};
    std::array<std::uint32_t, kTeams> RimColours{}, ArmColours{};
    std::array<PairF, kTeams> HelmetPositions{};
    std::array<PairI16, kTeams> TCamPositions{};
    std::array<PairF, kTeams> WheelPositions{};
    std::array<float, 2> WheelBase{};
    std::array<std::string, kTeams> CarshapeNames{};
    std::array<std::uint16_t, kTeams> QualifyingPower{}, RacePower{};
    std::array<PairU16, kDrivers> Abilities{}, Variations{};
    std::array<std::uint32_t, kTeams> FailureRates{}; // 16 bits in the file
    std::array<std::uint32_t, kTeams> GearCounts{};   // 8 bits in the file
    std::array<std::uint32_t, kDrivers> DriverNumbers{}; // 8 bits in the file
    // Names as the window shows them (UTF-8); the files hold the game's code
    // page, converted by the readers and writers (FieldCodec, CodePage).
    std::array<std::string, kDrivers> DriverNames{};
    std::array<std::string, kTeams> TeamNames{}, EngineNames{};
    std::array<std::uint32_t, kTeams> TyreCodes{};
    std::string SecondTeamTyreName;

    bool operator==(const GameTables&) const = default;
};

inline bool operator==(const PairF& a, const PairF& b) { return a.z == b.z && a.y == b.y; }
inline bool operator==(const PairI16& a, const PairI16& b) { return a.z == b.z && a.y == b.y; }
inline bool operator==(const PairU16& a, const PairU16& b) { return a.qualifying == b.qualifying && a.race == b.race; }

} // namespace vt
