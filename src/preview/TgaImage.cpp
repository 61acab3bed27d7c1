/*
 * Decodes an in-memory TGA into top-row-first-independent RGBA bytes or into a refusal that
 * carries the message to show. It accepts uncompressed (type 2) and run-length (type 10)
 * true-colour images of at least 24 bits. Lengths are checked against the data before each read,
 * so a truncated file or an oversized claim becomes a refusal instead of a read past the span.
 * hasTga2Footer tests only the final two bytes it is given.
 */
#include "veltrano/preview/TgaImage.h"

namespace vt {

namespace {

// In the header, width sits at offsets 12-13 and height at 14-15 (both little-endian), and depth
// at offset 16.
constexpr std::size_t kHeaderSize = 18;

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

TgaResult refuse(std::string message) {
    TgaResult r;
    r.message = std::move(message);
    return r;
}

// One stored pixel (blue, green, red[, alpha, ...]) into red, green, blue, alpha.
void putPixel(std::uint8_t* out, const std::uint8_t* in, std::size_t bytesPerPixel) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    // 24-bit pixels get full alpha 255. Bytes beyond the fourth, if any, are ignored.
    out[3] = bytesPerPixel >= 4 ? in[3] : 255;
}

} // namespace

TgaResult decodeTga(std::span<const std::uint8_t> file, const std::string& path) {
    const std::string readFailure = "Couldn't read file " + quoted(path) + ".";
    if (file.size() < kHeaderSize) return refuse(readFailure);
    const std::uint8_t colourMapType = file[1];
    const std::uint8_t imageType = file[2];
    // For example, bytes 0x40 and 0x01 give a width of 320.
    const int width = file[12] | (file[13] << 8);
    const int height = file[14] | (file[15] << 8);
    const int depth = file[16];
    if (colourMapType != 0) return refuse("Couldn't load " + quoted(path) + ". Colormapped TGA files not supported.");
    if (depth < 24) return refuse("Couldn't load " + quoted(path) + ". Only 24 and 32 bit TGA files supported.");
    const std::size_t b = static_cast<std::size_t>(depth / 8);
    // The product is taken in size_t, so even 65535 by 65535 does not overflow.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const auto data = file.subspan(kHeaderSize);

    // The colour-map and depth checks run first, so those files get their more specific messages.
    if (imageType != 2 && imageType != 10)
        return refuse("Couldn't load " + quoted(path) + ". Only 24 and 32bit TGA supported.");
    // An empty image cannot become a texture.
    if (pixels == 0) return refuse(readFailure);

    TgaResult r;
    if (imageType == 2) {
        if (data.size() < pixels * b) return refuse(readFailure);
        r.image.rgba.resize(pixels * 4);
        for (std::size_t i = 0; i < pixels; ++i) putPixel(&r.image.rgba[i * 4], &data[i * b], b);
    } else {
        // Every packet byte yields at most 128 pixels: a claimed size that the
        // data cannot possibly fill is refused before anything is allocated.
        if (pixels > data.size() * 128) return refuse(readFailure);
        r.image.rgba.resize(pixels * 4);
        std::size_t in = 0, done = 0;
        while (done < pixels) {
            if (in >= data.size()) return refuse(readFailure);
            const std::uint8_t c = data[in++];
            // A header below 128 starts a raw packet of c+1 pixels (0 gives 1, 127 gives 128). A
            // header of 128 or more starts a run of c-127 copies of one pixel (128 gives 1, 255
            // gives 128).
            const std::size_t count = c < 128 ? std::size_t(c) + 1 : std::size_t(c) - 127;
            // A packet may not spill past the image's last pixel.
            if (done + count > pixels) return refuse(readFailure);
            if (c < 128) {
                // in never exceeds data.size() here, so the subtraction cannot wrap.
                if (data.size() - in < count * b) return refuse(readFailure);
                for (std::size_t k = 0; k < count; ++k, in += b) putPixel(&r.image.rgba[(done++) * 4], &data[in], b);
            } else {
                if (data.size() - in < b) return refuse(readFailure);
                for (std::size_t k = 0; k < count; ++k) putPixel(&r.image.rgba[(done++) * 4], &data[in], b);
                in += b;
            }
        }
    }
    // Rows keep the order they were stored in; the descriptor byte at offset 17 is not read.
    r.ok = true;
    r.image.width = width;
    r.image.height = height;
    return r;
}

// Works on a whole file or on just its last two bytes, as loadShapeTexture passes.
bool hasTga2Footer(std::span<const std::uint8_t> file) {
    return file.size() >= 2 && file[file.size() - 2] == '.' && file[file.size() - 1] == 0;
}

} // namespace vt
