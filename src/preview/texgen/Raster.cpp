/*
 * Encodes a Raster into TGA or BMP bytes in memory and then writes them in one go. Colours are
 * clamped to 0..1 and rounded to bytes. writeTga writes rows top first, or bottom first when a
 * footer is asked for, and can run-length encode. writeBmp always writes padded rows bottom first.
 * Both return false when the file stream fails.
 */
#include "Raster.h"

#include <fstream>

namespace texgen {

namespace {

// For example, 0.5 gives lround(127.5) = 128, and -0.2 clamps to 0.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Little-endian, as both formats store their numbers.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

bool save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // trunc replaces any existing file. The stream's state after the write turns false if either
    // opening or writing failed.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

} // namespace

bool writeTga(const std::string& path, const Raster& img, TgaKind kind, bool footer) {
    const int depth = kind == TgaKind::Raw24 ? 24 : 32;
    const std::size_t bpp = std::size_t(depth / 8);
    // Eighteen zero bytes: the image type goes at offset 2, the size at 12-15, the depth at 16 and
    // the descriptor at 17.
    std::vector<std::uint8_t> out(18, 0);
    out[2] = kind == TgaKind::Rle32 ? 10 : 2;
    out[12] = std::uint8_t(img.width() & 0xFF);
    out[13] = std::uint8_t(img.width() >> 8);
    out[14] = std::uint8_t(img.height() & 0xFF);
    out[15] = std::uint8_t(img.height() >> 8);
    out[16] = std::uint8_t(depth);
    // The descriptor's low bits give 8 alpha bits per pixel for 32-bit output.
    out[17] = depth == 32 ? 8 : 0;

    std::vector<std::array<std::uint8_t, 4>> pixels;
    for (int r = 0; r < img.height(); ++r) {
        const int y = footer ? img.height() - 1 - r : r;
        for (int x = 0; x < img.width(); ++x) {
            const Colour& c = img.at(x, y);
            // Pixels are stored as blue, green, red, alpha, the order decodeTga swaps back.
            pixels.push_back({byte(c.b), byte(c.g), byte(c.r), byte(c.a)});
        }
    }
    if (kind != TgaKind::Rle32) {
        // Raw24 keeps the first three bytes of each pixel and drops alpha.
        for (const auto& p : pixels) out.insert(out.end(), p.begin(), p.begin() + long(bpp));
    } else {
        // Runs of equal pixels become run packets, everything else raw packets.
        std::size_t i = 0;
        while (i < pixels.size()) {
            std::size_t run = 1;
            while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) ++run;
            if (run >= 2) {
                // A run of n pixels gets header 127+n, so 2 gives 129 and 128 gives 255, which the
                // decoder reads back as c-127.
                out.push_back(std::uint8_t(127 + run));
                out.insert(out.end(), pixels[i].begin(), pixels[i].end());
                i += run;
                continue;
            }
            std::size_t raw = 1;
            // A raw packet grows until the next two pixels are equal, because those start a run,
            // or until it reaches 128 pixels. For A B C C, this writes a raw packet of A and B
            // (header 1) and then a run of two Cs.
            while (i + raw < pixels.size() && raw < 128 &&
                   !(i + raw + 1 < pixels.size() && pixels[i + raw] == pixels[i + raw + 1]))
                ++raw;
            out.push_back(std::uint8_t(raw - 1));
            for (std::size_t k = 0; k < raw; ++k) out.insert(out.end(), pixels[i + k].begin(), pixels[i + k].end());
            i += raw;
        }
    }
    // This is the 26-byte TGA 2.0 footer: two zero offsets, the signature, then '.' and a zero
    // byte, which hasTga2Footer looks for.
    if (footer) {
        put32(out, 0); // no extension area
        put32(out, 0); // no developer area
        const std::string sig = "TRUEVISION-XFILE";
        out.insert(out.end(), sig.begin(), sig.end());
        out.push_back('.');
        out.push_back(0);
    }
    return save(path, out);
}

bool writeBmp(const std::string& path, const Raster& img) {
    // Rounds each row up to a multiple of four bytes; a width of 5 gives 15 bytes, padded to 16.
    const std::size_t stride = (std::size_t(img.width()) * 3 + 3) & ~std::size_t(3);
    const std::size_t dataSize = stride * std::size_t(img.height());
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header.
    put32(out, std::uint32_t(54 + dataSize));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, std::uint32_t(img.width()));
    put32(out, std::uint32_t(img.height()));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, std::uint32_t(dataSize));
    // 2835 pixels per metre is about 72 dots per inch.
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int r = img.height() - 1; r >= 0; --r) {
        std::size_t start = out.size();
        for (int x = 0; x < img.width(); ++x) {
            const Colour& c = img.at(x, r);
            out.push_back(byte(c.b));
            out.push_back(byte(c.g));
            out.push_back(byte(c.r));
        }
        // This pads each row with zeros up to the stride.
        out.resize(start + stride, 0);
    }
    return save(path, out);
}

} // namespace texgen
