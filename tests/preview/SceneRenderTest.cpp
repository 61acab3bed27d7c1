// Frames of the demo installation rendered offscreen and checked by their
// pixels: what each camera shows, the team's car, the wheels' colours, and
// that carshapes are compiled only when their flags ask for it.
#include "PreviewFixture.h"

#include "veltrano/core/FileIO.h"

namespace vt::test {

namespace {

bool reddish(QRgb c) { return qRed(c) > 50 && qRed(c) > 2 * qGreen(c) && qRed(c) > 2 * qBlue(c); }
bool yellowish(QRgb c) { return qRed(c) > 60 && qGreen(c) > qRed(c) / 2 && qBlue(c) * 3 < qGreen(c); }

template <class F> int count(const QImage& img, F f) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (f(img.pixel(x, y))) ++n;
    return n;
}

void selectTeam(DemoPreview& p, int team) { carRefresh(p.ed, team); }

} // namespace

TEST(SceneRender, SkyAboveAsphaltAndGrassBelow) {
    DemoPreview p;
    p.selectCamera(106); // the T-cam looks along the track
    QImage img = p.render("tcam-small");
    ASSERT_FALSE(img.isNull());
    EXPECT_LE(colourDistance(img.pixel(213, 3), skyPixel()), 2);
    // Asphalt in the middle of the track ahead, grass beside it.
    const QRgb road = img.pixel(213, 140), grass = img.pixel(400, 135);
    EXPECT_LT(std::abs(qRed(road) - qGreen(road)), 12);
    EXPECT_LT(qRed(road), 140);
    EXPECT_GT(qGreen(grass), qBlue(grass) + 30); // green-yellow
    EXPECT_GT(qRed(grass), qBlue(grass) + 20);
    EXPECT_EQ(p.ed.state.LiveUpdates, 1); // the first frame after set-up switches updates on
}

TEST(SceneRender, CameraOneShowsTheSelectedTeamsCar) {
    DemoPreview p;
    p.selectCamera(2);
    QImage ferrari = p.render("camera1-small");
    // Camera 1 rides beside the nose: the front wing in the middle of the
    // view, the cockpit's side and a front wheel below it.
    const QRect middle(ferrari.width() / 3, ferrari.height() / 3, ferrari.width() / 3, ferrari.height() / 3);
    auto inMiddle = [&](const QImage& img, auto f) { return count(img.copy(middle), f); };
    EXPECT_GT(inMiddle(ferrari, reddish), 300);
    EXPECT_EQ(inMiddle(ferrari, yellowish), 0);
    EXPECT_GT(count(ferrari, reddish), 1000);

    selectTeam(p, 5); // Jordan: a yellow car
    QImage jordan = p.render();
    EXPECT_GT(inMiddle(jordan, yellowish), 300);
    EXPECT_EQ(inMiddle(jordan, reddish), 0);
}

TEST(SceneRender, CamerasFourAndEightShowNoCar) {
    DemoPreview p;
    for (int camera : {5, 9, 2}) {
        p.selectCamera(camera);
        selectTeam(p, 0);
        QImage a = p.render();
        selectTeam(p, 5); // another body, other positions and colours
        QImage b = p.render();
        if (camera == 2)
            EXPECT_GT(differingPixels(a, b), 1000) << "camera 1 shows the car";
        else
            EXPECT_EQ(differingPixels(a, b, 0), 0) << "row " << camera;
    }
}

TEST(SceneRender, CockpitViewDiffersFromCameraOne) {
    DemoPreview p;
    p.selectCamera(2);
    QImage outside = p.render();
    p.selectCamera(105);
    QImage cockpit = p.render();
    EXPECT_GT(differingPixels(outside, cockpit), outside.width() * outside.height() / 4);
    // The cockpit steering wheel's display (green) sits in the lower middle.
    int green = 0;
    for (int y = cockpit.height() / 2; y < cockpit.height(); ++y)
        for (int x = cockpit.width() / 3; x < 2 * cockpit.width() / 3; ++x) {
            QRgb c = cockpit.pixel(x, y);
            if (qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c) + 30) ++green;
        }
    EXPECT_GT(green, 50);
}

TEST(SceneRender, WheelsFollowTheRimColourAndTheTyreBrand) {
    DemoPreview p;
    p.selectCamera(106);
    p.ed.store.setColour("PanelRC0", 0x00000000, false);
    selectTeam(p, 0);
    QImage dark = p.render();
    p.ed.store.setColour("PanelRC0", 0x0000FF00, false); // bright green rims
    selectTeam(p, 0);
    QImage green = p.render();
    EXPECT_GT(differingPixels(dark, green, 20), 100);
    auto greenish = [](QRgb c) { return qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60; };
    EXPECT_GT(count(green, greenish), count(dark, greenish) + 100);

    // Michelin sidewalls carry yellow and blue lettering, Bridgestone white.
    p.ed.store.setPosition("UpDown1", 1, false);
    selectTeam(p, 0);
    QImage michelin = p.render();
    EXPECT_GT(differingPixels(green, michelin, 20), 20);
}

TEST(SceneRender, CarshapesCompileOnlyWhenFlagged) {
    DemoPreview p;
    Scene& s = p.view->scene();
    p.selectCamera(4); // camera 3
    p.render();
    const int first = s.compileCount();
    EXPECT_EQ(s.compileCount(5), 1); // the helmet at set-up
    EXPECT_EQ(s.compileCount(10), 1);
    EXPECT_EQ(s.compileCount(14), 1);
    EXPECT_EQ(s.compileCount(15), 1);
    EXPECT_EQ(s.compileCount(8), 1);

    p.render(); // nothing flagged: nothing compiled
    EXPECT_EQ(s.compileCount(), first);

    p.selectCamera(105); // into the cockpit: dashboard and body again
    p.render();
    EXPECT_EQ(s.compileCount(8), 2);
    EXPECT_EQ(s.compileCount(10), 2);
    EXPECT_EQ(s.compileCount(), first + 2);
    p.selectCamera(4); // and out again
    p.render();
    EXPECT_EQ(s.compileCount(10), 3);
    EXPECT_EQ(s.compileCount(), first + 4);

    // Selecting a team recompiles its wheels, and its body only when the
    // carshape differs from the one shown.
    selectTeam(p, 0);
    p.render();
    EXPECT_EQ(s.compileCount(), first + 6);
    selectTeam(p, 3);
    p.render();
    EXPECT_EQ(s.compileCount(10), 4);
    EXPECT_EQ(s.compileCount(), first + 9);
}

TEST(SceneRender, AFieldBeingTypedKeepsTheLastGoodCamera) {
    DemoPreview p;
    p.selectCamera(2);
    QImage before = p.render();
    p.ed.store.setText("LMDEdit12", "-", false); // the user starts typing a negative number
    QImage typing = p.render();
    EXPECT_EQ(differingPixels(before, typing, 0), 0);
    EXPECT_NE(p.ed.status().find("'-'"), std::string::npos) << p.ed.status();
    p.ed.store.setText("LMDEdit12", "-150", false);
    EXPECT_GT(differingPixels(before, p.render()), 1000);
}

TEST(SceneRender, ADamagedCarshapeIsReportedAndTheSlotKeepsItsShape) {
    DemoPreview p;
    p.selectCamera(106);
    p.render();
    const auto& archive = wadState(p.ed).archive;
    auto jordan = archive.findEntry("car_jordan_car1_lod_0.gp4");
    ASSERT_TRUE(jordan);
    writeAt(p.dir.file("cars.wad"), std::uint64_t(archive.entries[*jordan].offset), Bytes(40, 0xEE));
    const int bodies = p.view->scene().compileCount(10);
    p.dialogs.messages.clear();
    selectTeam(p, 5);
    QImage img = p.render();
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    EXPECT_NE(p.dialogs.messages[0].find("car_jordan_car1_lod_0.gp4"), std::string::npos) << p.dialogs.messages[0];
    EXPECT_EQ(p.view->scene().compileCount(10), bodies);
    EXPECT_GT(count(img, reddish), 1000); // still the car that was shown
}

TEST(SceneRender, WithoutTheArchiveTheShapesAreReportedOnceAndTheSceneStillDraws) {
    DemoPreview p(426, 319, /*withArchive=*/false);
    p.selectCamera(2);
    QImage first = p.render();
    const auto shown = p.dialogs.messages;
    for (const char* object : {"car_wheel_rear_lod_0.gp4", "cockpit_dash.gp4"})
        EXPECT_NE(std::find(shown.begin(), shown.end(),
                            std::string("Sorry but as the cars wad can't be found, ") + object + " shape won't be displayed"),
                  shown.end());
    EXPECT_EQ(p.view->scene().compileCount(), 0);
    p.ed.preview.wheelsDirty = true;
    p.render();
    EXPECT_EQ(p.dialogs.messages.size(), shown.size()); // later frames stay quiet
    EXPECT_LE(colourDistance(first.pixel(5, 3), skyPixel()), 2);
}

TEST(SceneRender, MissingTextureFolderIsReportedOnceAndDrawsUntextured) {
    DemoPreview p;
    p.view->scene().setTextureFolder(p.dir.file("nowhere"));
    p.dialogs.messages.clear();
    p.view->setUp();
    p.selectCamera(106);
    QImage img = p.render("untextured");
    EXPECT_EQ(p.dialogs.messages, std::vector<std::string>{"Sorry but CamTextures folder is missing\nNo Textures will be loaded."});
    const TextureSet& t = p.view->scene().textures();
    EXPECT_EQ(t.shadowTexture + t.armTexture + t.treadTexture + t.dashTexture + t.brandTextures[0], 0u);
    EXPECT_GT(count(img, reddish), 500); // the car is still there
}

} // namespace vt::test
