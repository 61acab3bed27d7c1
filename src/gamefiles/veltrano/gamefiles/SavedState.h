#pragma once
// The saved-state file f1gstate.sav: race numbers, driver names, team and
// engine names, tyre codes, and the 4-byte checksum at its end. Failures are
// FileError (cannot open, read, write) or FormatError (file too short for
// its tables), both naming the file.
#include "veltrano/core/Bytes.h"
#include "veltrano/core/GameTables.h"
#include "veltrano/gamefiles/PatchList.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vt {

class GameWriteTransaction;

namespace savedstate {
inline constexpr std::uint32_t kDriverNumbers = 96822;
inline constexpr std::uint32_t kTyreCodes = 96932;
inline constexpr std::uint32_t kDriverNames = 97044;
inline constexpr std::uint32_t kTeamNames = 97572;
inline constexpr std::uint32_t kEngineNames = 97715;
inline constexpr std::size_t kDriverNameSlot = 24;
inline constexpr std::size_t kTeamNameSlot = 13;
// The end of the last table, followed by the checksum's four bytes.
inline constexpr std::uint64_t kMinimumSize = kEngineNames + 11 * kTeamNameSlot + 4;
} // namespace savedstate

// Reads numbers, driver, team and engine names into the tables (names from
// the game's code page into Unicode).
void readSavedState(const std::string& path, GameTables& t);
// The bytes Apply All writes: numbers, driver names, team names, engine
// names, each name in the game's code page cut at its slot's bytes (a
// letter the code page lacks raises ConversionError naming the field).
PatchList savedStatePatches(const GameTables& t);
// Checks that the file can hold every table (before anything is written).
void requireSavedStateSize(const std::string& path);

// The checksum of a whole file's contents: the four bytes that belong at
// its end, computed over every byte but those last four.
std::array<std::uint8_t, 4> savedStateChecksumOf(std::span<const std::uint8_t> file);
// SavedStateChecksum: recomputes and stores the checksum of the file.
void SavedStateChecksum(const std::string& path);
// The same on the file's new content in a write transaction.
void SavedStateChecksum(GameWriteTransaction& tx, const std::string& path);

} // namespace vt
