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
// The table's bytes. The values come through the field codecs, which
// refuse what 16 or 8 bits cannot hold; a wider value read from elsewhere
// keeps its low bits.
PatchList performanceTablePatches(const GameTables& t, std::uint8_t versionByte);

} // namespace vt
