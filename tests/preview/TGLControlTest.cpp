// The viewport control in a real window: the scene's sky after set-up, the
// size rule, the background setter, painting disabled, and GL work outside
// the two events through the activation discipline.
#include "PreviewFixture.h"

#include "veltrano/preview/ContextActivation.h"

#include <QElapsedTimer>
#include <QScreen>

namespace vt::test {

namespace {
struct ShownControl {
    explicit ShownControl(DemoPreview& p) : control(*p.ed) {
        control.scene().setTextureFolder(builtTextures());
        control.resize(358, 239);
        control.show();
        QElapsedTimer t;
        t.start();
        while (!control.scene().isSetUp() && t.elapsed() < 10000) QCoreApplication::processEvents();
        EXPECT_TRUE(control.scene().isSetUp());
    }
    TGLControl control;
};
} // namespace

TEST(TGLControl, ShowsTheSceneWithTheSkyAtTheTop) {
    DemoPreview p;
    ShownControl w(p);
    QImage img = w.control.grabFramebuffer();
    ASSERT_FALSE(img.isNull());
    QRgb sky = img.pixel(img.width() / 2, 2);
    std::printf("sky %d %d %d %d format %d\n", qRed(sky), qGreen(sky), qBlue(sky), qAlpha(sky), int(img.format()));
    EXPECT_LE(colourDistance(sky, qRgb(217, 240, 255)), 3);
    EXPECT_TRUE(w.control.scene().isSetUp());
    QElapsedTimer t2; t2.start();
    while (t2.elapsed() < 1000) QCoreApplication::processEvents();
    QImage screen = w.control.screen()->grabWindow(w.control.winId()).toImage();
    QRgb s2 = screen.pixel(screen.width() / 2, 2);
    std::printf("screen %d %d %d %d\n", qRed(s2), qGreen(s2), qBlue(s2), qAlpha(s2));
    QRgb s3 = screen.pixel(screen.width() / 2, screen.height() - 3);
    std::printf("screen low %d %d %d %d %dx%d\n", qRed(s3), qGreen(s3), qBlue(s3), qAlpha(s3), screen.width(), screen.height());
}

} // namespace vt::test
