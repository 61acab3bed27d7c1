#pragma once
// A generated game installation for trying the editor without the game:
// GP4.exe holding the 2001-season tables at the offsets of the chosen
// layout, f1gstate.sav with a valid checksum, and the 33 team images. Every
// byte is made by this program. Failures raise FileError naming the file.
#include "veltrano/core/Bytes.h"
#include "veltrano/core/GameTables.h"

#include <cstdint>
#include <string>

namespace vt {

// Size of the generated executable: every table of both layouts fits.
inline constexpr std::size_t kDemoExecutableSize = 2621440;
// Size of the generated saved-state file.
inline constexpr std::size_t kDemoSavedStateSize = 98304;

// Writes GP4.exe, f1gstate.sav and MenuData/PC/GP2001/images/*.gpi into dir
// (created when missing). layout 'A' puts "f" at offset 312, 'B' a zero byte.
void writeDemoGameFiles(const std::string& dir, char layout /* 'A' or 'B' */);

// The 2001-season values in the game's raw form, for the given version byte.
GameTables demoGameTables(std::uint8_t versionByte);
// The contents of the two files, as writeDemoGameFiles writes them.
Bytes demoExecutable(char layout);
Bytes demoSavedState();

} // namespace vt
