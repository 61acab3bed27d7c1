// The viewport control in a real window: the scene on screen after set-up,
// the size rule, the background setter, painting disabled, and GL work
// outside the two events through the activation discipline.
#include "PreviewFixture.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/preview/ContextActivation.h"
#include "veltrano/preview/OffscreenView.h"
#include "veltrano/tools/ViewNavigation.h"

#include <QMouseEvent>

#include <QElapsedTimer>
#include <QScreen>

namespace vt::test {

namespace {

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents();
}

// The window control needs the application object before it is made.
struct WithApplication {
    WithApplication() { ensureApplication(); }
};

struct ShownControl : WithApplication {
    explicit ShownControl(DemoGame& p) : control(p.ed) {
        control.scene().setTextureFolder(builtTextures());
        control.resize(358, 239);
        control.show();
        QElapsedTimer t;
        t.start();
        while (!control.scene().isSetUp() && t.elapsed() < 10000) QCoreApplication::processEvents();
        EXPECT_TRUE(control.scene().isSetUp());
    }
    // The pixel the window shows, once it shows the expected colour or after
    // five seconds: under load (or a sanitizer) frames reach the screen late.
    QRgb onScreen(int x, int y, QRgb expected) {
        QElapsedTimer t;
        t.start();
        QRgb px = 0;
        do {
            settle(100);
            QImage screen = control.screen()->grabWindow(control.winId()).toImage();
            px = screen.pixel(x, y);
        } while (colourDistance(px, expected) > 3 && t.elapsed() < 5000);
        return px;
    }
    TGLControl control;
};

} // namespace

TEST(TGLControl, ShowsTheSceneWithItsSkyOnScreen) {
    DemoGame p;
    ShownControl w(p);
    EXPECT_LE(colourDistance(w.control.grabFramebuffer().pixel(179, 2), skyPixel()), 3);
    // What the window shows: the sky opaque, whatever alpha it is cleared with.
    EXPECT_LE(colourDistance(w.onScreen(179, 2, skyPixel()), skyPixel()), 3);
    EXPECT_EQ(w.control.viewportSize().width, 358);
    EXPECT_EQ(w.control.viewportSize().height, 239);
    for (const auto& m : p.dialogs.messages) EXPECT_NE(m, "Rendering Context generation failed.");
}

TEST(TGLControl, AHeightOfZeroIsStoredAsOne) {
    ViewportSize s;
    s.set(200, 0);
    EXPECT_EQ(s.height, 1);
    EXPECT_DOUBLE_EQ(s.aspect(), 200.0);
    s.set(358, 239);
    EXPECT_EQ(s.height, 239);
}

TEST(TGLControl, BackgroundAndPaintingSwitch) {
    DemoGame p;
    ShownControl w(p);

    // A background equal to the current one does nothing at all, not even an
    // activation; another one is pushed into GL through an activation.
    w.control.setBackground(0);
    EXPECT_EQ(ContextActivation::depth(), 0);
    w.control.setLoading(true);
    w.control.setBackground(0x00FF0000);
    EXPECT_EQ(w.control.background(), 0x00FF0000u); // stored only while loading
    w.control.setLoading(false);
    w.control.setBackground(0x000000FF);
    EXPECT_EQ(ContextActivation::depth(), 0);

    // With painting switched off, repaints draw nothing new.
    const QImage before = w.control.grabFramebuffer();
    w.control.setPaintingEnabled(false);
    p.ed.state.SelectedCamera.number = 106;
    w.control.update();
    settle(100);
    EXPECT_EQ(differingPixels(before, w.control.grabFramebuffer(), 0), 0);
    w.control.setPaintingEnabled(true);
    w.control.update();
    settle(100);
    EXPECT_GT(differingPixels(before, w.control.grabFramebuffer()), 1000); // painting again follows the camera
}

TEST(TGLControl, ArchiveChangesReloadAShapeThroughTheEditor) {
    DemoGame p;
    ShownControl w(p);
    const int helmet = w.control.scene().compileCount(5);
    ASSERT_TRUE(p.ed.runCommand("loadShapeIntoSlot", "5:car_helmet_00.gp4"));
    EXPECT_EQ(w.control.scene().compileCount(5), helmet + 1);
    EXPECT_EQ(ContextActivation::depth(), 0); // activated and released again
    EXPECT_FALSE(p.ed.runCommand("loadShapeIntoSlot", "car_helmet_00.gp4")); // no slot named
    // Inside the viewport's own events an activation nests and leaves the
    // context bound for the rest of the event.
    int depthInside = -1;
    w.control.OnRender = [&](TGLControl& c) {
        c.activate();
        depthInside = ContextActivation::depth();
        c.deactivate();
        c.scene().GLControlRender();
    };
    w.control.grabFramebuffer();
    EXPECT_EQ(depthInside, 2);
    EXPECT_EQ(ContextActivation::depth(), 0);
    ASSERT_TRUE(p.ed.runCommand("LoadHelmet"));
    EXPECT_EQ(w.control.scene().compileCount(5), helmet + 2);
}

TEST(TGLControl, MouseDragsInTheViewMoveTheSelectedCamera) {
    DemoGame p;
    registerViewNavigation(p.ed);
    ShownControl w(p);
    p.ed.runCommand("LMDButtonPanel1ButtonClick", "2"); // camera 1
    const int startZ = camValue(p.ed.store, 22);
    auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Point at) {
        p.dialogs.pointer = at; // the platform's pointer, in screen coordinates
        QMouseEvent e(type, QPointF(10, 10), QPointF(10, 10), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(&w.control, &e);
    };
    mouse(QEvent::MouseButtonPress, Qt::RightButton, {100, 100});
    mouse(QEvent::MouseMove, Qt::RightButton, {100, 80});
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, {100, 80});
    ASSERT_EQ(startZ, 32);
    EXPECT_EQ(camValue(p.ed.store, 22), 53); // up 20 pixels at speed 32 / 400 + 1, truncated
    mouse(QEvent::MouseMove, Qt::NoButton, {100, 10}); // released: no more changes
    EXPECT_EQ(camValue(p.ed.store, 22), 53);
}

TEST(TGLControl, TheHeadlessPictureIsWhatTheWindowShows) {
    DemoGame p;
    QImage shown, headless;
    for (int camera : {2, 105}) {
        {
            ShownControl w(p);
            p.selectCamera(camera);
            shown = w.control.grabFramebuffer();
            w.control.doneCurrent(); // one thread binds one API's context at a time
        }
        OffscreenView view(p.ed, 358, 239);
        ASSERT_TRUE(view.valid()) << view.failure();
        view.scene().setTextureFolder(builtTextures());
        view.setUp();
        p.selectCamera(camera);
        view.frame();
        headless = view.image();
        view.doneCurrent();
        ASSERT_EQ(headless.size(), shown.size());
        // The same scene code and the same software rasteriser: at most a few
        // edge pixels may round differently.
        EXPECT_LT(differingPixels(shown, headless), 50) << "camera " << camera;
    }
}

TEST(TGLControl, SavePreviewImageWritesWhatTheViewShowsAtItsSize) {
    DemoGame p;
    ShownControl w(p);
    registerViewNavigation(p.ed);
    p.ed.runCommand("LMDButtonPanel1ButtonClick", "12"); // R: the chase camera from behind
    TempDir out;
    const std::string path = out.file("preview.png");
    p.dialogs.answerFile(path);
    ASSERT_TRUE(p.ed.runCommand("SavePreviewImage1Click"));
    const QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(w.control.viewportSize().width, w.control.viewportSize().height));
    EXPECT_EQ(differingPixels(saved, w.control.grabFramebuffer(), 0), 0);
    EXPECT_LE(colourDistance(saved.pixel(179, 1), skyPixel()), 1); // opaque sky, not the alpha it is cleared with
    EXPECT_EQ(p.ed.status(), "Preview image saved to " + path);
    if (const char* folder = std::getenv("VELTRANO_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(folder) + "/saved-preview.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace vt::test
