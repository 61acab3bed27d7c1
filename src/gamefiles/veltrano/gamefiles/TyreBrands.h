#pragma once
// Tyre brands: a 4-byte code per team in the saved-state file, and the text
// of the second team (McLaren) in the executable. Also the editor's tyre-set
// files (.tyr: eleven 16-bit brand indices). Failures are FileError or
// FormatError naming the file.
#include "veltrano/core/GameTables.h"
#include "veltrano/gamefiles/PatchList.h"

#include <array>
#include <cstdint>
#include <string>

namespace vt {

inline constexpr std::uint32_t kBridgestoneCode = 0x03350335;
inline constexpr std::uint32_t kMichelinCode = 0x03340334;
// Executable texts by brand index 0, 1, 2 (the captions are kTyreBrandNames).
extern const std::array<const char*, 3> kBrandTexts;    // "bridgestone", "michelin", "mclaren"

// 0 for the Bridgestone code, 1 for any other code.
int brandIndexFromCode(std::uint32_t code);
// The code written for a brand index. The code table has none for index 2
// (the McLaren text): the code the file held is kept then.
std::uint32_t brandCodeFor(int index, std::uint32_t previousCode);
// The second team's text: blanks and control characters trimmed at both
// ends, then 2 for "mclaren", 1 for "michelin", 0 for anything else.
int brandIndexFromText(const std::string& text);

void readTyreCodes(const std::string& savedStatePath, GameTables& t);
void readSecondTeamTyreText(const std::string& exePath, std::uint8_t versionByte, GameTables& t);
PatchList tyreCodePatches(const GameTables& t);
// The text slot at the build's write position; empty for builds without one.
PatchList tyreTextPatches(const std::string& text, std::uint8_t versionByte);

// A tyre-set file: eleven brand indices in team order. Indices above 2 are
// refused with a FormatError naming the file.
std::array<int, kTeams> readTyreSet(const std::string& path);

} // namespace vt
