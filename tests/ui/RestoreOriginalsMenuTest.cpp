// File > "Restore Original Game Files…" in the window: after Apply All, the
// menu item asks, puts the untouched files back and shows them again.
#include "UiTestSupport.h"

#include "TempDir.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/RestoreOriginals.h"
#include "veltrano/ui/QtDialogs.h"
#include "veltrano/wad/DemoCarsWad.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vt {
namespace {

struct RestoreOriginalsMenu : ::testing::Test, test::WindowFixture {
    // Passing true registers every subsystem, so the Import, ExportClick and restore commands used
    // below are all available.
    RestoreOriginalsMenu() : test::WindowFixture(true) {}
};

TEST_F(RestoreOriginalsMenu, TheFileMenuItemPutsTheUntouchedFilesBack) {
    test::TempDir game;
    // A demo game and a demo cars archive in a temporary folder give Import real files to read.
    // 'A' and false are passed as they stand.
    writeDemoGameFiles(game.str(), 'A');
    writeDemoCarsWad(game.str(), false);
    useGameForThisRun(ed, game.str());
    ASSERT_TRUE(ed.runCommand("Import"));
    // These snapshots, taken after Import and before Apply All, are what the restore must bring
    // back byte for byte.
    const Bytes exe = readFile(game.file("GP4.exe")), sav = readFile(game.file("f1gstate.sav"));
    const std::string driver = ed.store.text("LMDDN0");
    ed.store.setText("LMDQA0", "77");
    ed.store.setText("LMDDN0", "Restorer");
    // ExportClick writes the edits to the game files. The next check proves GP4.exe really
    // changed, so the restore has something to put back.
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    ASSERT_NE(readFile(game.file("GP4.exe")), exe);

    QMenu* file = window->menuBar()->findChild<QMenu*>("File1");
    ASSERT_TRUE(file);
    QAction* item = nullptr;
    for (QAction* a : file->actions())
        if (a->objectName() == "RestoreOriginals1") item = a;
    ASSERT_TRUE(item);
    // The caption is compared with its ampersands removed and with a single ellipsis character,
    // U+2026, at the end.
    EXPECT_EQ(item->text().remove(QLatin1Char('&')), QString::fromUtf8("Restore Original Game Files\u2026")); // the mnemonic aside

    // This runs only when VELTRANO_SCREENSHOTS names a folder. It saves the menu and the real
    // question box as images.
    if (const char* folder = std::getenv("VELTRANO_SCREENSHOTS")) {
        // The menu, and the question as the window's own dialogs ask it.
        file->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
        QTest::qWait(200);
        file->grab().save(QString::fromStdString(std::string(folder) + "/file-menu-restore.png"));
        file->hide();
        // The timer fires inside the modal loop of real.question below. It grabs the active box
        // and rejects it, so that call returns.
        QTimer::singleShot(300, [folder] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->grab().save(QString::fromStdString(std::string(folder) + "/restore-question.png"));
                box->reject();
            }
        });
        QtDialogs real;
        real.setParent(window.get());
        real.question(restoreQuestion(findOriginalCopies(ed)));
    }

    // The scripted dialogs answer Yes to the coming question, so the trigger runs the restore
    // without showing a box.
    dialogs.answerYes();
    item->trigger();
    EXPECT_EQ(readFile(game.file("GP4.exe")), exe);
    EXPECT_EQ(readFile(game.file("f1gstate.sav")), sav);
    EXPECT_EQ(ed.store.text("LMDDN0"), driver);
    // The restore leaves no undo step. Its status counts two files, GP4.exe and f1gstate.sav.
    EXPECT_FALSE(ed.history.canUndo());
    EXPECT_EQ(ed.status(), "Restored 2 original game files");
}

} // namespace
} // namespace vt
