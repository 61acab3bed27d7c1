// Decoding the preview's TGA images: pixel order, run-length packets, and
// every refusal with its exact text, including hostile run-length data.
#include "veltrano/preview/TgaImage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vt {
namespace {

using Pixel = std::array<std::uint8_t, 4>; // as stored: blue, green, red, alpha

std::vector<std::uint8_t> header(int type, int width, int height, int depth, int colourMap = 0) {
    std::vector<std::uint8_t> h(18, 0);
    h[1] = std::uint8_t(colourMap);
    h[2] = std::uint8_t(type);
    h[12] = std::uint8_t(width);
    h[13] = std::uint8_t(width >> 8);
    h[14] = std::uint8_t(height);
    h[15] = std::uint8_t(height >> 8);
    h[16] = std::uint8_t(depth);
    return h;
}

void append(std::vector<std::uint8_t>& out, const Pixel& p, int bytes) {
    for (std::size_t i = 0; i < std::size_t(bytes) && i < p.size(); ++i) out.push_back(p[i]);
}

const Pixel A{1, 2, 3, 4}, B{10, 20, 30, 40}, C{100, 110, 120, 130}, D{200, 210, 220, 230};

TEST(TgaImage, UncompressedPixelsComeOutAsRgba) {
    auto f = header(2, 2, 2, 32);
    for (const Pixel& p : {A, B, C, D}) append(f, p, 4);
    auto r = decodeTga(f, "x.tga");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.image.width, 2);
    EXPECT_EQ(r.image.height, 2);
    EXPECT_EQ(r.image.rgba, (std::vector<std::uint8_t>{3, 2, 1, 4, 30, 20, 10, 40, 120, 110, 100, 130, 220, 210, 200, 230}));

    // 24-bit pixels are made opaque.
    auto g = header(2, 2, 1, 24);
    for (const Pixel& p : {A, B}) append(g, p, 3);
    r = decodeTga(g, "y.tga");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.image.rgba, (std::vector<std::uint8_t>{3, 2, 1, 255, 30, 20, 10, 255}));
}

TEST(TgaImage, RunLengthDecodesToTheSameImageAsItsUncompressedForm) {
    for (int depth : {24, 32}) {
        const int b = depth / 8;
        // Row of 7: A A A B C D D (run of 3, raw of 2, run of 2).
        auto raw = header(2, 7, 1, depth);
        for (const Pixel& p : {A, A, A, B, C, D, D}) append(raw, p, b);
        auto rle = header(10, 7, 1, depth);
        rle.push_back(128 + 2);
        append(rle, A, b);
        rle.push_back(1);
        append(rle, B, b);
        append(rle, C, b);
        rle.push_back(128 + 1);
        append(rle, D, b);
        // Bytes after the packet that completes the image are not read.
        rle.push_back(0xFF);
        auto a = decodeTga(raw, "raw.tga"), c = decodeTga(rle, "rle.tga");
        ASSERT_TRUE(a.ok && c.ok) << c.message;
        EXPECT_EQ(a.image.rgba, c.image.rgba) << depth;
    }
}

TEST(TgaImage, RefusalsCarryTheirMessages) {
    auto withPixels = [](std::vector<std::uint8_t> f, std::size_t n) {
        f.resize(f.size() + n, 0);
        return f;
    };
    // Run-length data: a run past the end of the image, a raw packet past it,
    // data that ends before the image is complete, a raw packet cut short.
    auto overRun = header(10, 2, 1, 32);
    overRun.push_back(128 + 2);
    append(overRun, A, 4);
    auto overRaw = header(10, 2, 1, 32);
    overRaw.push_back(2);
    for (int i = 0; i < 3; ++i) append(overRaw, A, 4);
    auto early = header(10, 4, 1, 32);
    early.push_back(128 + 1);
    append(early, A, 4);
    auto cutRaw = header(10, 2, 1, 32);
    cutRaw.push_back(1);
    append(cutRaw, A, 4);
    // Claims 65535 x 65535 pixels from a few bytes.
    auto huge = header(10, 65535, 65535, 32);
    huge.push_back(128 + 127);
    append(huge, A, 4);

    const std::string unread = "Couldn't read file \"t.tga\".";
    struct { const char* what; std::vector<std::uint8_t> file; std::string message; } cases[] = {
        {"colour map before depth", withPixels(header(1, 1, 1, 8, 1), 1),
         "Couldn't load \"t.tga\". Colormapped TGA files not supported."},
        {"16 bits", withPixels(header(2, 1, 1, 16), 2), "Couldn't load \"t.tga\". Only 24 and 32 bit TGA files supported."},
        {"grey-scale", withPixels(header(3, 1, 1, 24), 3), "Couldn't load \"t.tga\". Only 24 and 32bit TGA supported."},
        {"short uncompressed", withPixels(header(2, 2, 2, 32), 15), unread},
        {"short header", std::vector<std::uint8_t>(10, 0), unread},
        {"empty image", header(2, 0, 5, 32), unread},
        {"run past the image", overRun, unread},
        {"raw packet past the image", overRaw, unread},
        {"data ends early", early, unread},
        {"raw packet cut short", cutRaw, unread},
        {"huge claim", huge, unread},
    };
    for (auto& c : cases) {
        auto r = decodeTga(c.file, "t.tga");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

TEST(TgaImage, FooterEndingMarksFlippedImages) {
    std::vector<std::uint8_t> f = header(2, 1, 1, 32);
    append(f, A, 4);
    EXPECT_FALSE(hasTga2Footer(f));
    f.insert(f.end(), 8, 0);
    const std::string sig = "TRUEVISION-XFILE";
    f.insert(f.end(), sig.begin(), sig.end());
    f.push_back('.');
    f.push_back(0);
    EXPECT_TRUE(hasTga2Footer(f));
    EXPECT_FALSE(hasTga2Footer(std::vector<std::uint8_t>{0}));
}

} // namespace
} // namespace vt
