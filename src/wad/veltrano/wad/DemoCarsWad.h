#pragma once
// The demo car archive: writes "cars.wad" into an existing demo game folder,
// built entirely by this program (generated low-poly cars for the eleven
// teams and one spare carshape, cockpit body, dashboard, helmet, wheels, a
// collision mesh with the default wheel points, and ".tex", "hi_" and "cp_"
// texture entries, a few of them left out on purpose). large = a full-size
// archive for benchmarks (about 100 MB, about 1500 entries). Throws FileError
// when the folder cannot be written.
#include <string>

namespace vt {

void writeDemoCarsWad(const std::string& gameDir, bool large);

} // namespace vt
