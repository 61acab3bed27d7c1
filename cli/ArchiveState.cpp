#include "ArchiveState.h"

#include "Json.h"

#include "veltrano/core/Editor.h"

namespace vt::cli {

std::vector<std::string> archiveCarshapeNames(Editor&) { return {}; }
std::vector<std::string> missingTextures(Editor&) { return {}; }
std::string tyreTableJson(Editor&) { return "null"; }

} // namespace vt::cli
