// Decoding the tread BMP: the 24-bit pixels, padded rows, and the short files
// that give the loader's messages.
#include "veltrano/preview/BmpImage.h"

#include "veltrano/core/Bytes.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// A 24-bit BMP of w x h pixels whose pixel i is (blue i, green 100 + i, red 200 + i).
Bytes bmp(int w, int h, std::uint32_t colours = 0, std::size_t cut = 0) {
    ByteWriter out;
    const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
    out.u8('B');
    out.u8('M');
    out.u32(0);
    out.u32(0);
    out.u32(54);
    out.u32(40);
    out.i32(w);
    out.i32(h);
    out.u16(1);
    out.u16(24);
    out.u32(0);
    out.u32(std::uint32_t(stride * std::size_t(h)));
    out.u32(0);
    out.u32(0);
    out.u32(colours);
    out.u32(0);
    out.zeros(colours);
    int i = 0;
    for (int y = 0; y < h; ++y) {
        std::size_t start = out.size();
        for (int x = 0; x < w; ++x, ++i) {
            out.u8(std::uint8_t(i));
            out.u8(std::uint8_t(100 + i));
            out.u8(std::uint8_t(200 + i));
        }
        out.zeros(start + stride - out.size());
    }
    Bytes b = out.data();
    b.resize(b.size() - cut);
    return b;
}

TEST(BmpImage, PixelsComeOutAsRgbRowByRow) {
    auto r = decodeBmp(bmp(3, 2), "t.bmp"); // 9-byte rows padded to 12
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.image.rgb.size(), 18u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.image.rgb[std::size_t(i) * 3], 200 + i);
        EXPECT_EQ(r.image.rgb[std::size_t(i) * 3 + 1], 100 + i);
        EXPECT_EQ(r.image.rgb[std::size_t(i) * 3 + 2], i);
    }
    // A colour count is skipped as that many bytes before the pixels.
    auto p = decodeBmp(bmp(3, 2, 7), "t.bmp");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.image.rgb, r.image.rgb);
}

TEST(BmpImage, ShortFilesGiveTheirMessages) {
    auto shortPixels = decodeBmp(bmp(4, 4, 0, 20), "t.bmp");
    EXPECT_TRUE(shortPixels.ok); // the rows read so far, the rest black
    EXPECT_EQ(shortPixels.messages, std::vector<std::string>{"Error reading bitmap data"});
    EXPECT_EQ(shortPixels.image.rgb[0], 200);
    EXPECT_EQ(shortPixels.image.rgb.back(), 0);

    // A header that claims far more pixels than the file holds makes no image.
    Bytes small = bmp(2, 2);
    putU32(small, 18, 4000);
    putU32(small, 22, 4000);
    putU32(small, 34, 0);
    auto claimed = decodeBmp(small, "t.bmp");
    EXPECT_FALSE(claimed.ok);
    EXPECT_TRUE(claimed.image.rgb.empty());
    EXPECT_EQ(claimed.messages, std::vector<std::string>{"Error reading bitmap data"});

    Bytes cutPalette = bmp(1, 1, 40);
    cutPalette.resize(54 + 10);
    auto palette = decodeBmp(cutPalette, "t.bmp");
    EXPECT_FALSE(palette.ok);
    EXPECT_EQ(palette.messages, std::vector<std::string>{"Error reading palette"});

    Bytes header = bmp(1, 1);
    header.resize(30);
    EXPECT_FALSE(decodeBmp(header, "t.bmp").ok);
}

TEST(BmpImage, OtherKindsAreNotImages) {
    Bytes eightBit = bmp(2, 2);
    eightBit[28] = 8;
    Bytes hostile = bmp(1, 1);
    hostile[18] = 0xFF; // width 0x7FFFFFFF-ish
    hostile[21] = 0x7F;
    for (const Bytes& b : {eightBit, hostile}) EXPECT_FALSE(decodeBmp(b, "t.bmp").ok);
}

} // namespace
} // namespace vt
