// Team images (".gpi"): the decoder at the two sizes the editor shows and at
// a size the data's own length allows.
// fuzz-libs: veltrano_gamefiles
#include "veltrano/core/Error.h"
#include "veltrano/gamefiles/TeamImages.h"

#include <cstdint>

namespace {
void check(const vt::Bytes& data, int w, int h) {
    auto img = vt::decodeGpi(data, w, h);
    bool fits = data.size() == static_cast<std::size_t>(w) * h * 4;
    if (bool(img) != fits) __builtin_trap();
    if (img) {
        if (img->rgb.size() != static_cast<std::size_t>(w) * h * 3) __builtin_trap();
        // Encoding gives the file back with every fourth byte cleared.
        vt::Bytes back = vt::encodeGpi(*img);
        for (std::size_t i = 0; i < data.size(); ++i)
            if (back[i] != (i % 4 == 3 ? 0 : data[i])) __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vt::Bytes bytes(data, data + size);
    check(bytes, 256, 256);
    check(bytes, 200, 49);
    if (size >= 4) check(bytes, 1, static_cast<int>(size / 4));
    return 0;
}
