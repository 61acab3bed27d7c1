#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
    // Where locateGame looked, in order, and why each place failed: one
    // line each, for the first-run dialog and `locate`.
    std::vector<std::string> tried;
};

} // namespace vt
