#include "FieldDrag.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/ScriptedPlatform.h"

namespace vt::cli {

bool dragField(Editor&, ScriptedDialogs&, const std::string&, int, int, std::string& why) {
    why = "drag: field editing is not available in this build";
    return false;
}

} // namespace vt::cli
