// File > "Save Preview Image…" in the window: the menu item saves what the
// preview shows, at the viewport's size, and the status line says where.
#include "UiTestSupport.h"

#include "TempDir.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vt {
namespace {

// Each test gets a freshly shown main window whose preview is an OpenGL widget.
struct SavePreviewImageMenu : ::testing::Test, test::WindowFixture {};

TEST_F(SavePreviewImageMenu, TheFileMenuItemSavesThePreviewAtItsSize) {
    QElapsedTimer t;
    t.start();
    auto* view = qobject_cast<QOpenGLWidget*>(window->glView());
    ASSERT_TRUE(view);
    while (!view->isValid() && t.elapsed() < 5000) QApplication::processEvents();
    ASSERT_TRUE(view->isValid());
    QMenu* file = window->menuBar()->findChild<QMenu*>("File1");
    ASSERT_TRUE(file);
    QAction* item = nullptr;
    for (QAction* a : file->actions())
        if (a->objectName() == "SavePreviewImage1") item = a;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text().remove(QLatin1Char('&')), QString::fromUtf8("Save Preview Image\u2026")); // the mnemonic aside

    test::TempDir out;
    const std::string path = out.file("preview.png");
    // The scripted file dialog answers the next save request with this path instead of asking.
    dialogs.answerFile(path);
    item->trigger();
    const QImage saved(QString::fromStdString(path));
    // If no image was written, the last message the editor showed is printed as the reason.
    ASSERT_FALSE(saved.isNull()) << (dialogs.messages.empty() ? "" : dialogs.messages.back());
    // The size is counted in device pixels: the logical size times the ratio. A 400x300 view at
    // ratio 2 gives 800x600.
    EXPECT_EQ(saved.size(), view->size() * view->devicePixelRatio());
    // The sky as the window shows it: its colour, opaque.
    const QRgb sky = view->grabFramebuffer().pixel(saved.width() / 2, 1);
    EXPECT_EQ(saved.pixel(saved.width() / 2, 1), qRgb(qRed(sky), qGreen(sky), qBlue(sky)));
    EXPECT_EQ(ed.status(), "Preview image saved to " + path);

    // This runs only when VELTRANO_SCREENSHOTS names a folder. It copies the saved image and grabs
    // the menu and the window.
    if (const char* folder = std::getenv("VELTRANO_SCREENSHOTS")) {
        std::filesystem::copy_file(path, std::string(folder) + "/menu-saved-preview.png",
                                   std::filesystem::copy_options::overwrite_existing);
        file->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
        QTest::qWait(200);
        file->grab().save(QString::fromStdString(std::string(folder) + "/file-menu.png"));
        file->hide();
        window->grab().save(QString::fromStdString(std::string(folder) + "/window-after-save.png"));
    }
}

} // namespace
} // namespace vt
