#include "veltrano/wad/Module.h"

#include "veltrano/core/Editor.h"

namespace vt {

void registerWad(Editor& ed) { (void)ed; }

} // namespace vt
