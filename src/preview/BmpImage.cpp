#include "veltrano/preview/BmpImage.h"

#include "veltrano/core/Bytes.h"

namespace vt {

namespace {
constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
// Larger images than this are not textures the preview could use.
// Largest side accepted: 4096 x 4096 RGB is 48 MB. A 54-byte file may claim
// any size; the image is only made when the file could be that large.
constexpr std::int32_t kMaxSide = 4096;
} // namespace

BmpResult decodeBmp(std::span<const std::uint8_t> file, const std::string& path) {
    BmpResult r;
    if (file.size() < kFileHeader + kInfoHeader) {
        r.messages.push_back("Error reading palette");
        return r;
    }
    ByteReader in(file, path);
    in.seek(kFileHeader + 4);
    const std::int32_t width = in.i32();
    const std::int32_t height = in.i32();
    in.skip(2); // planes
    const std::uint16_t bits = in.u16();
    const std::uint32_t compression = in.u32();
    const std::uint32_t imageSize = in.u32();
    in.skip(8); // resolution
    const std::uint32_t colours = in.u32();
    in.skip(4); // important colours
    // As many bytes as the colour count says are read and discarded; pixel
    // data follows them directly (the data-offset field is not consulted).
    const std::uint64_t paletteBytes = colours;
    if (paletteBytes > in.remaining()) {
        r.messages.push_back("Error reading palette");
        return r;
    }
    in.skip(static_cast<std::size_t>(paletteBytes));
    if (bits != 24 || compression != 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return r;

    const std::size_t w = std::size_t(width), h = std::size_t(height);
    const std::size_t stride = (w * 3 + 3) & ~std::size_t(3);
    std::size_t wanted = imageSize != 0 ? imageSize : w * h * 3;
    if (wanted < stride * (h - 1) + w * 3) wanted = stride * (h - 1) + w * 3;
    const std::size_t got = std::min<std::size_t>(wanted, in.remaining());
    auto pixels = in.bytes(got);
    if (got < wanted) {
        r.messages.push_back("Error reading bitmap data");
        // Rows read so far are kept, but a header claiming far more than the
        // file holds makes no image (no allocation of what is not there).
        if (got < wanted / 2) return r;
    }

    r.image.width = width;
    r.image.height = height;
    r.image.rgb.assign(w * h * 3, 0);
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t at = y * stride + x * 3;
            if (at + 3 > got) break;
            std::uint8_t* out = &r.image.rgb[(y * w + x) * 3];
            out[0] = pixels[at + 2];
            out[1] = pixels[at + 1];
            out[2] = pixels[at];
        }
    }
    r.ok = true;
    return r;
}

} // namespace vt
