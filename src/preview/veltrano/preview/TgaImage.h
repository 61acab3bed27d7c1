#pragma once
// Decoding of the preview's Truevision TGA images (uncompressed and
// run-length encoded true-colour, 24 or 32 bits per pixel). Pure: no GL, no
// dialogs, so every refusal can be tested from bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vt {

// An image as the GL texture receives it: rows bottom first (as stored),
// four bytes red, green, blue, alpha per pixel. 24-bit images get an opaque
// alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Either an image or the message to show (caption "TGA File Error").
struct TgaResult {
    bool ok = false;
    RgbaImage image;
    std::string message;
};

// Decodes a whole TGA file. Refusals carry the loader's messages with the
// path in double quotes: colour-mapped files, depths below 24 bits, other
// image types, and data that is short or (run-length) would overrun or end
// before the image is complete ("Couldn't read file ...").
TgaResult decodeTga(std::span<const std::uint8_t> file, const std::string& path);

// True when the file's last two bytes are "." and NUL, the end of a TGA 2.0
// footer: such images are drawn with their v coordinate flipped.
bool hasTga2Footer(std::span<const std::uint8_t> file);

} // namespace vt
