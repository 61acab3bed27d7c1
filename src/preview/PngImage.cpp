/*
 * Encodes an RGB picture as PNG in memory with libpng's simplified API, and saves it with an
 * atomic file write.
 */
#include "veltrano/preview/PngImage.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"

#include <png.h>

namespace vt {

Bytes encodePng(const RgbImage& image) {
    // The buffer must hold exactly width*height*3 bytes: a 4x2 picture needs 24.
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3)
        throw Error("The preview picture is empty: nothing to save.");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), 0, nullptr))
        throw Error(std::string("The preview picture cannot be made into a PNG: ") + png.message);
    // size now holds the measured upper bound, so the second call has room.
    Bytes out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgb.data(), 0, nullptr))
        throw Error(std::string("The preview picture cannot be made into a PNG: ") + png.message);
    // The second call sets size to the bytes it wrote, and the buffer is trimmed to match.
    out.resize(size);
    return out;
}

void savePng(const std::string& path, const RgbImage& image) { writeFileAtomic(path, encodePng(image)); }

} // namespace vt
