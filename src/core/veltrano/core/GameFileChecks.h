#pragma once
// Checks of a game file as Import All reads it, registered by the module
// that reads the file, for commands of other modules that must know a file
// would import before they put it in place (restoring an untouched copy).
// Each throws an Error naming the file when it would not import.
#include <functional>
#include <string>

namespace vt {

struct GameFileChecks {
    std::function<void(const std::string& path)> archive; // the car archive's directory
};

} // namespace vt
