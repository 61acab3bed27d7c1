// Camera sets of any size read into a whole editor.
// fuzz-libs: veltrano_fuzzsupport
#include "FuzzSupport.h"

#include "veltrano/editorfiles/CameraSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vt::fuzz::scratchFolder("camera_set") + "/fuzz.cam";
    vt::fuzz::writeScratch(path, {data, size});
    vt::fuzz::FuzzEditor f;
    try {
        vt::readCameraSet(f.ed, path);
    } catch (const vt::Error&) {
    }
    return 0;
}
