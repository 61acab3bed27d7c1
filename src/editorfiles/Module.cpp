#include "veltrano/editorfiles/Module.h"

#include "veltrano/core/Editor.h"

namespace vt {

void registerEditorfiles(Editor& ed) { (void)ed; }

} // namespace vt
