#pragma once
// Reading and writing the tables of GP4.exe: cameras, chase camera, cockpit,
// colours, helmet, T-cam and external-wheel positions, carshape names and the
// four quality switches. Files are opened per operation; a file that cannot
// be read, or is too short for its layout, raises FileError or FormatError
// naming it.
#include "veltrano/core/GameTables.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/PatchList.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vt {

// The four "High Quality Settings" switches as the executable holds them.
struct QualitySwitches {
    bool frontTyre = false, rearTyre = false, helmet = false, carshape = false;
    bool operator==(const QualitySwitches&) const = default;
};

// The version byte of the executable ("G" read as "f").
std::uint8_t readVersionByte(const std::string& exePath);

// INCams: cockpit floats, colours, wheel, helmet and T-cam positions, arm
// colours, wheel base values, chase values and camera records. Returns the
// quality switches, or nothing when the front tyre switch holds neither of
// the game's two forms (an unknown executable).
std::optional<QualitySwitches> readExecutableTables(const std::string& exePath, std::uint8_t versionByte, GameTables& t);

// GetNames: the carshape names, for the builds whose names are known.
// Returns false (and leaves the names alone) for any other build.
bool readCarshapeNames(const std::string& exePath, std::uint8_t versionByte, GameTables& t);
// The name as the game's slot gives it: the first byte unchanged, the others'
// letters A-Z lower-cased, every zero byte removed; the code page's bytes as UTF-8.
std::string carshapeNameFromSlot(const std::uint8_t* slot, std::size_t width);

// The bytes Apply All writes into the executable, in its order: cockpit
// floats, switches (when known), chase and camera records, wheel positions,
// carshape names (when the build's names are known), T-cams, helmets, arm
// colours, rim colour of team 4 with its companion, the other rim colours.
PatchList executablePatches(const GameTables& t, std::uint8_t versionByte, const std::optional<QualitySwitches>& switches);

} // namespace vt
