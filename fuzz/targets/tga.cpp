// The preview's TGA decoder on arbitrary files.
// fuzz-sources: src/preview/TgaImage.cpp
#include "veltrano/preview/TgaImage.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    vt::TgaResult r = vt::decodeTga(bytes, "fuzz.tga");
    if (r.ok) {
        // An accepted image holds exactly its pixels.
        if (r.image.width <= 0 || r.image.height <= 0) __builtin_trap();
        if (r.image.rgba.size() != static_cast<std::size_t>(r.image.width) * r.image.height * 4) __builtin_trap();
    } else if (r.message.empty()) {
        __builtin_trap();
    }
    (void)vt::hasTga2Footer(bytes);
    return 0;
}
