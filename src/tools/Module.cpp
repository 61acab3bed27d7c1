#include "veltrano/tools/Module.h"

#include "veltrano/core/Editor.h"
#include "veltrano/tools/ColourEditing.h"
#include "veltrano/tools/FieldEditing.h"

namespace vt {

void registerTools(Editor& ed) {
    registerFieldEditing(ed);
    registerColourEditing(ed);
}

} // namespace vt
