#pragma once
#include <cstdint>
#include <string>

namespace vt {

// The located game installation. Paths use "/" and have no final separator,
// except ProgramFolder which ends with one.
struct GameInstall {
    bool Located = false;
    std::string GameFolder;
    std::string ProgramFolder;
    std::uint8_t VersionByte = 0;
    // A game given on the command line for this run only (folder or
    // executable); settings are left untouched.
    std::string overrideExecutable;
};

} // namespace vt
