#include "veltrano/gamefiles/Module.h"

#include "veltrano/core/Editor.h"

namespace vt {

void registerGamefiles(Editor& ed) { (void)ed; }

} // namespace vt
