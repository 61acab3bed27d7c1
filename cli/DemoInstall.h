#pragma once
// "demo-install": writes the generated demo game installation into a folder.
#include <string>
#include <vector>

namespace vt::cli {

// args: DIR [--layout A|B] [--large]. Returns the exit status: 0 when the game
// files were written, 1 when they could not be (or this build cannot make
// them: the message then says "not available"), 2 on bad usage.
int demoInstallCommand(const std::vector<std::string>& args);

} // namespace vt::cli
