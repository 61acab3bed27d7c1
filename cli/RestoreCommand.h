#pragma once
// "restore": every game file that has an untouched copy gets its content
// back, all together or not at all.
#include <string>
#include <vector>

namespace vt::cli {

// args: none. Prints "restored: FILE" for each file written back and
// "unchanged: FILE" for each that already held its original content, or that
// there is nothing to restore. Returns 0 on success, 1 when no game was
// located or the restore failed (nothing was changed), 2 on bad usage.
int restoreCommand(const std::string& game, const std::vector<std::string>& args);

} // namespace vt::cli
