// Team pictures are decoded once per file content, and again as soon as the
// file changes.
#include "veltrano/gamefiles/ImageCache.h"

#include "TempDir.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/gamefiles/TeamImages.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace vt {
namespace {

RgbImage plain(int w, int h, std::uint8_t v) {
    RgbImage img;
    img.width = w;
    img.height = h;
    img.rgb.assign(static_cast<std::size_t>(w) * h * 3, v);
    return img;
}

TEST(GpiPictures, DecodedOnceUntilTheFileChanges) {
    clearGpiPictures();
    test::TempDir dir;
    std::string file = dir.file("12.gpi");
    writeFileAtomic(file, encodeGpi(plain(4, 2, 10)));
    auto first = loadGpiPicture(file, 4, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rgb[0], 10);
    EXPECT_EQ(loadGpiPicture(file, 4, 2), first) << "the unchanged file was decoded again";

    // New contents of the same size, even with the old modification time
    // (the file is replaced, so it is another inode).
    auto when = std::filesystem::last_write_time(file);
    writeFileAtomic(file, encodeGpi(plain(4, 2, 20)));
    std::filesystem::last_write_time(file, when);
    auto second = loadGpiPicture(file, 4, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rgb[0], 20);

    // Changed in place: same inode, a later modification time.
    writeAt(file, 0, Bytes{30, 30, 30});
    std::filesystem::last_write_time(file, when + std::chrono::seconds(5));
    auto third = loadGpiPicture(file, 4, 2);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->rgb[0], 30);

    // Another shape of the same file, a file of another size, no file.
    EXPECT_EQ(loadGpiPicture(file, 2, 2), nullptr);
    writeFileAtomic(dir.file("short.gpi"), Bytes(7, 0));
    EXPECT_EQ(loadGpiPicture(dir.file("short.gpi"), 4, 2), nullptr);
    EXPECT_THROW(loadGpiPicture(dir.file("missing.gpi"), 4, 2), FileError);
}

} // namespace
} // namespace vt
