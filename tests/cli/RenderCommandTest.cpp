// "render" on the demo installation with no display server: one picture of
// the asked size per quick camera, each camera its own picture, the sky in
// the scene's sky colour, the team's car, and the failures.
#include "CliRunner.h"

#include "veltrano/preview/Scene.h"

#include <QImage>

#include <cmath>
#include <filesystem>

namespace vt::test {
namespace {

const char* const kCameras[] = {"C", "T", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "R", "F", "V"};

// A run with neither an X nor a Wayland display.
struct HeadlessCli : Cli {
    HeadlessCli() { unset = {"DISPLAY", "WAYLAND_DISPLAY"}; }
};

QRgb skyPixel() {
    auto channel = [](float v) { return int(std::lround(v * 255.0f)); };
    return qRgb(channel(kSkyColour[0]), channel(kSkyColour[1]), channel(kSkyColour[2]));
}

int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (distance(a.pixel(x, y), b.pixel(x, y)) > 8) ++n;
    return n;
}

bool yellowish(QRgb c) { return qRed(c) > 60 && qGreen(c) > qRed(c) / 2 && qBlue(c) * 3 < qGreen(c); }

int count(const QImage& img, bool (*f)(QRgb)) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (f(img.pixel(x, y))) ++n;
    return n;
}

TEST(CliRender, EveryQuickCameraWithoutADisplayGivesItsOwnPictureOfTheAskedSize) {
    HeadlessCli cli;
    TempDir dir;
    VT_REQUIRE_DEMO(cli, dir.file("game"));
    CliResult r = cli.run({"--game", dir.file("game"), "render", "--all", dir.file("shots/new"), "--size", "160x100"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<QImage> pictures;
    for (const char* c : kCameras) {
        const std::string path = dir.file("shots/new/camera-" + std::string(c) + ".png");
        EXPECT_NE(r.out.find("rendered: " + path + "\n"), std::string::npos) << c;
        QImage img(QString::fromStdString(path));
        ASSERT_FALSE(img.isNull()) << path;
        EXPECT_EQ(img.size(), QSize(160, 100)) << c;
        EXPECT_FALSE(img.hasAlphaChannel()) << c;
        // The sky above the horizon, the ground below it, never the other way.
        EXPECT_GT(distance(img.pixel(80, 99), skyPixel()), 20) << c;
        pictures.push_back(img);
    }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(differingPixels(pictures[a], pictures[b]), 100) << kCameras[a] << " and " << kCameras[b];
    // The T-cam looks along the track with the sky above: the scene's sky colour.
    EXPECT_LE(distance(pictures[1].pixel(80, 1), skyPixel()), 1);
    EXPECT_LE(distance(pictures[1].pixel(2, 1), skyPixel()), 1);
}

TEST(CliRender, OnePictureShowsTheChosenTeamThroughTheChosenCamera) {
    HeadlessCli cli;
    TempDir dir;
    VT_REQUIRE_DEMO(cli, dir.file("game"));
    const std::string game = dir.file("game");
    ASSERT_EQ(cli.run({"--game", game, "render", dir.file("first.png"), "--camera", "1", "--size", "320x240"}).status, 0);
    ASSERT_EQ(cli.run({"--game", game, "render", dir.file("team1.png"), "--camera", "1", "--size", "320x240", "--team", "1"}).status, 0);
    CliResult r = cli.run({"--game", game, "render", dir.file("jordan.png"), "--camera", "1", "--size", "320x240", "--team", "6"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(cli.run({"--game", game, "render", "--all", dir.file("all"), "--size", "320x240"}).status, 0);
    const QImage first(QString::fromStdString(dir.file("first.png")));
    const QImage team1(QString::fromStdString(dir.file("team1.png")));
    const QImage jordan(QString::fromStdString(dir.file("jordan.png")));
    const QImage fromAll(QString::fromStdString(dir.file("all/camera-1.png")));
    ASSERT_EQ(first.size(), QSize(320, 240));
    // Team 1 is the team Import All selects, and one camera draws the same
    // picture alone as in the whole set.
    EXPECT_EQ(differingPixels(first, team1), 0);
    EXPECT_EQ(differingPixels(first, fromAll), 0);
    // Team 6 (Jordan) drives a yellow car, team 1 a red one.
    EXPECT_GT(count(jordan, yellowish), 300);
    EXPECT_EQ(count(first, yellowish), 0);
}

TEST(CliRender, FailuresNameTheFileAndExitWithOne) {
    HeadlessCli cli;
    TempDir dir;
    VT_REQUIRE_DEMO(cli, dir.file("game"));
    // A folder where the picture should go.
    CliResult r = cli.run({"--game", dir.file("game"), "render", dir.file("missing/folder/shot.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(dir.file("missing/folder/shot.png")), std::string::npos) << r.err;
    // --all into a path that is a file.
    dir.write("plain", "x");
    r = cli.run({"--game", dir.file("game"), "render", "--all", dir.file("plain")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(dir.file("plain")), std::string::npos) << r.err;
    // No game.
    r = cli.run({"--game", dir.file("nowhere"), "render", dir.file("shot.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
}

} // namespace
} // namespace vt::test
