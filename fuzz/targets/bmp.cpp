// The preview's BMP decoder on arbitrary files.
// fuzz-sources: src/preview/BmpImage.cpp
#include "veltrano/preview/BmpImage.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vt::BmpResult r = vt::decodeBmp(std::span<const std::uint8_t>(data, size), "fuzz.bmp");
    if (r.ok && r.image.rgb.size() != static_cast<std::size_t>(r.image.width) * r.image.height * 3) __builtin_trap();
    return 0;
}
