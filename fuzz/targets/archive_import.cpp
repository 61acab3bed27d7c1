// A damaged car archive in a game installation: Import All (directory,
// missing-texture check, wheel points, carshape selectors), then Apply All
// (wheel points written in place, missing textures added by a rewrite).
// The input is the whole cars.wad.
// fuzz-libs: veltrano_fuzzsupport
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& game = vt::fuzz::demoGameFolder("archive_import");
    vt::fuzz::writeScratch(game + "/cars.wad", {data, size});
    vt::fuzz::FuzzEditor f;
    vt::fuzz::importAndApply(f.ed, game + "/GP4.exe");
    return 0;
}
