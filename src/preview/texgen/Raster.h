#pragma once
// A small RGBA raster and the two file writers of the preview texture
// generator. Rows are kept top first, as pictures are drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Colour mix(Colour x, Colour y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Colour shade(Colour c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

class Raster {
public:
    Raster(int w, int h, Colour fill = {}) : w_(w), h_(h), px_(std::size_t(w) * std::size_t(h), fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Colour& at(int x, int y) { return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]; }
    const Colour& at(int x, int y) const { return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]; }
    // Calls f(u, v, colour&) for every pixel, u and v in 0..1 at pixel centres
    // (v = 0 at the top row).
    template <class F> void paint(F f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) f((x + 0.5f) / float(w_), (y + 0.5f) / float(h_), at(x, y));
    }

private:
    int w_, h_;
    std::vector<Colour> px_;
};

enum class TgaKind { Raw24, Raw32, Rle32 };

// Writes a TGA with the rows top first, or bottom first when `footer` asks
// for a TGA 2.0 footer (such files are drawn with v flipped, so both look the
// same on a shape).
bool writeTga(const std::string& path, const Raster& image, TgaKind kind, bool footer);
// A 24-bit uncompressed BMP (rows bottom first, padded to four bytes).
bool writeBmp(const std::string& path, const Raster& image);

} // namespace texgen
