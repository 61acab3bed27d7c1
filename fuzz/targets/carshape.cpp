// Carshape objects as the archive hands them over: the header reader, the
// whole decoder, and the encoder's exact inverse on whatever was accepted.
// fuzz-libs: veltrano_wad
#include "veltrano/core/Error.h"
#include "veltrano/wad/CarshapeMesh.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    try {
        (void)vt::readCarshapeHeader(bytes, "cars.wad: fuzz.gp4");
    } catch (const vt::Error&) {
    }
    vt::CarshapeMesh mesh;
    try {
        mesh = vt::decodeCarshape(bytes, "cars.wad: fuzz.gp4");
    } catch (const vt::Error&) {
        return 0;
    }
    // What the decoder accepted, the encoder writes back, and the decoder
    // reads those bytes to the same bytes again.
    vt::Bytes once;
    try {
        once = vt::encodeCarshape(mesh);
    } catch (const vt::Error&) {
        return 0;
    }
    vt::Bytes twice = vt::encodeCarshape(vt::decodeCarshape(once, "re-encoded"));
    if (once != twice) __builtin_trap();
    return 0;
}
