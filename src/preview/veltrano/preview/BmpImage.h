#pragma once
// Decoding of the one Windows BMP the preview uses (the tyre tread): an
// uncompressed 24-bit image. Pure: no GL, no dialogs.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vt {

// Rows bottom first (as stored), three bytes red, green, blue per pixel.
struct RgbImageRows {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The image, or none, and the messages to show in order (caption "BMP Unit").
// A short palette gives "Error reading palette" and no image; short pixel
// data gives "Error reading bitmap data" and the rows read so far (the rest
// black). Images that are not uncompressed 24-bit, or whose header is cut
// off, give no image.
struct BmpResult {
    bool ok = false;
    RgbImageRows image;
    std::vector<std::string> messages;
};

BmpResult decodeBmp(std::span<const std::uint8_t> file, const std::string& path);

} // namespace vt
