#pragma once
// What the car archive subsystem keeps beside the store, for the state dump.
#include <string>
#include <vector>

namespace vt {
class Editor;
}

namespace vt::cli {

// The carshape names of the archive directory last read (the selectors' items).
std::vector<std::string> archiveCarshapeNames(Editor& ed);
// The textures the archive lacks, as the missing-textures window lists them.
std::vector<std::string> missingTextures(Editor& ed);
// The tyre points as JSON ("null" when the archive subsystem keeps none).
std::string tyreTableJson(Editor& ed);

} // namespace vt::cli
