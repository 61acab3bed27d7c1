// Pictures of the preview as PNG files: the encoding read back by another
// decoder, the headless context's limits, and File > "Save Preview Image…"
// as a rule, with the picture and the dialog answers supplied by the test.
#include "PreviewFixture.h"

#include "veltrano/core/Error.h"
#include "veltrano/preview/HeadlessContext.h"
#include "veltrano/preview/PngImage.h"
#include "veltrano/preview/SavePreviewImage.h"

#include <filesystem>

namespace vt::test {

namespace {

// Three by two pixels, every one a different colour, so that swapped
// channels, flipped rows or a lost row show.
RgbImage smallPicture() {
    RgbImage img;
    img.width = 3;
    img.height = 2;
    img.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 200, 100, 50, 1, 2, 3};
    return img;
}

QImage decode(const Bytes& png) { return QImage::fromData(png.data(), int(png.size()), "PNG"); }

} // namespace

TEST(PreviewImage, PngKeepsEveryPixelInPlace) {
    const RgbImage img = smallPicture();
    const QImage back = decode(encodePng(img));
    ASSERT_EQ(back.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const std::size_t i = std::size_t(y * 3 + x) * 3;
            EXPECT_EQ(back.pixel(x, y), qRgb(img.rgb[i], img.rgb[i + 1], img.rgb[i + 2])) << x << "," << y;
        }
    // A picture whose bytes do not match its size is refused, not read past.
    RgbImage broken = img;
    broken.rgb.pop_back();
    EXPECT_THROW(encodePng(broken), Error);
    EXPECT_THROW(encodePng(RgbImage{}), Error);
}

TEST(PreviewImage, HeadlessContextRefusesSizesTheDriverCannotDrawAndSaysWhy) {
    HeadlessContext huge(1 << 20, 16);
    EXPECT_FALSE(huge.valid());
    EXPECT_NE(huge.failure().find("at most"), std::string::npos) << huge.failure();
    EXPECT_TRUE(huge.read().rgb.empty());
    huge.resize(32, 16); // a size the driver can draw makes it usable again
    ASSERT_TRUE(huge.valid()) << huge.failure();
    EXPECT_EQ(huge.read().width, 32);
}

TEST(PreviewImage, ViewResizedDrawsAtItsNewSize) {
    DemoPreview p(64, 48);
    p.view->resize(90, 30);
    p.selectCamera(106);
    const QImage img = p.render();
    EXPECT_EQ(img.size(), QSize(90, 30));
    EXPECT_LE(colourDistance(img.pixel(45, 0), skyPixel()), 1);
}

struct SavePreviewImage : ::testing::Test {
    DemoGame game{false};
    TempDir out;
    int grabs = 0;
    std::function<RgbImage()> grab = [this] {
        ++grabs;
        return smallPicture();
    };
};

TEST_F(SavePreviewImage, SavesTheGrabbedPictureWhereTheUserChoseAndSaysSo) {
    const std::string path = out.file("shots/mine.png");
    std::filesystem::create_directories(out.file("shots"));
    game.dialogs.answerFile(path);
    savePreviewImage(game.ed, grab);
    EXPECT_EQ(grabs, 1);
    const QImage saved(QString::fromStdString(path));
    ASSERT_EQ(saved.size(), QSize(3, 2));
    EXPECT_EQ(saved.pixel(0, 1), qRgb(10, 20, 30));
    EXPECT_EQ(game.ed.status(), "Preview image saved to " + path);

    // The dialog offers preview.png; the second time in the folder used first.
    ASSERT_FALSE(game.dialogs.fileRequests.empty());
    EXPECT_EQ(game.dialogs.fileRequests.back().fileName, "preview.png");
    EXPECT_EQ(game.dialogs.fileRequests.back().defaultExtension, "png");
    game.dialogs.answerCancel();
    savePreviewImage(game.ed, grab);
    EXPECT_EQ(game.dialogs.fileRequests.back().initialFolder, out.file("shots"));
    EXPECT_EQ(grabs, 1); // cancelled: nothing drawn, nothing written
}

TEST_F(SavePreviewImage, AFailedWriteNamesTheFileAndKeepsTheStatusLine) {
    game.ed.setStatus("before");
    const std::string path = out.file("no/such/folder/preview.png");
    game.dialogs.answerFile(path);
    try {
        savePreviewImage(game.ed, grab);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(game.ed.status(), "before");
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace vt::test
