#pragma once
// The archive commands of the command-line tool: list the directory of a car
// archive, extract one entry or all of them into a folder, check the directory and every carshape object.
#include <string>
#include <vector>

namespace vt::cli {

// args: the words after "wad". Returns the exit status: 0, 1 when the
// archive cannot be read or has problems, 2 on bad usage.
int wadCommand(const std::vector<std::string>& args);

} // namespace vt::cli
