#pragma once
// The performance table inside GP4.exe: powers, abilities, variations,
// failure rates and gear counts (253 bytes at the layout's offset).
#include "veltrano/core/GameTables.h"
#include "veltrano/gamefiles/PatchList.h"

#include <cstdint>
#include <string>

namespace vt {

// Reads the table of the executable's layout into the tables; FileError or
// FormatError naming the file when it cannot be read.
void readPerformanceTable(const std::string& exePath, std::uint8_t versionByte, GameTables& t);
// The table's bytes, wider values cut to their low 16 or 8 bits.
PatchList performanceTablePatches(const GameTables& t, std::uint8_t versionByte);

} // namespace vt
