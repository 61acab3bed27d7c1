#include "veltrano/tools/Module.h"

#include "veltrano/core/Editor.h"

namespace vt {

void registerTools(Editor& ed) { (void)ed; }

} // namespace vt
