// The window and other writers of the game files: it notices another
// program's change while open (and not its own writes), offers Import All
// keeping the pending changes, asks about values both changed with its own
// question box, and shows a picture swap as a pending change.
#include "UiTestSupport.h"

#include "DemoEditor.h"
#include "TempDir.h"

#include "veltrano/core/PendingChanges.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/ui/GameFilesWatcher.h"
#include "veltrano/ui/QtDialogs.h"
#include "veltrano/wad/DemoCarsWad.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vt {
namespace {

// Another editor on the same game, asking its questions through `asker`
// (the scripted answers when none).
struct OtherWriter {
    // These dialogs forward only the conflict question to asker and keep every other answer
    // scripted.
    struct Dialogs : ScriptedDialogs {
        UserDialogs* asker = nullptr;
        ConflictChoice askConflicts(const std::string& text) override {
            return asker ? asker->askConflicts(text) : ScriptedDialogs::askConflicts(text);
        }
    };
    MemorySettings settings;
    MemoryMachineKey key;
    Dialogs dialogs;
    // Members are built in declaration order, so settings, key and dialogs exist before ed is made
    // from them.
    Editor ed{settings, key, dialogs};
    // Registers commands and subsystems, points at the given game and imports it, so this writer
    // starts from the same files as the window.
    explicit OtherWriter(const std::string& game) {
        registerCoreCommands(ed);
        test::registerSubsystems(ed);
        useGameForThisRun(ed, game);
        EXPECT_TRUE(ed.runCommand("Import"));
    }
};

// The window imports a demo game that is written to a temporary folder before each test.
struct WindowOnAGame : ::testing::Test, test::WindowFixture {
    test::TempDir game;
    WindowOnAGame() : test::WindowFixture(true) {
        writeDemoGameFiles(game.str(), 'A');
        writeDemoCarsWad(game.str(), false);
        useGameForThisRun(ed, game.str());
        EXPECT_TRUE(ed.runCommand("Import"));
    }
    // The bar is looked up by its object name, GameFilesBar.
    GameFilesWatcher* bar() { return window->findChild<GameFilesWatcher*>("GameFilesBar"); }
    static void shoot(QWidget* w, const char* name) {
        if (const char* folder = std::getenv("VELTRANO_SCREENSHOTS"))
            w->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
};

TEST_F(WindowOnAGame, NoticesAnotherWritersChangeAndImportsKeepingThePendingOnes) {
    ASSERT_TRUE(bar());
    // After half a second with no other writer, the bar is still hidden.
    QTest::qWait(500);
    EXPECT_FALSE(bar()->isVisible());
    // This local change is left unapplied on purpose; it must survive the import below.
    ed.store.setText("LMDDN0", "Mine");

    OtherWriter other(game.str());
    other.ed.store.setText("LMDEdit3", "7");
    ASSERT_TRUE(other.ed.runCommand("ExportClick"));
    // Polls for up to 5 seconds until the other writer's export shows the bar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar()->isVisible(); }, 5000)) << "the change was not noticed";
    EXPECT_NE(ed.status().find("Another program changed the game files since Import All"), std::string::npos) << ed.status();
    EXPECT_TRUE(bar()->changedFiles().contains("GP4.exe"));
    shoot(window.get(), "game-files-changed");
    // Over the page with the most fields at its bottom, the bar stays out of their way.
    window->onglets()->setCurrentIndex(3);
    QTest::qWait(100);
    shoot(window.get(), "game-files-changed-drivers");
    window->onglets()->setCurrentIndex(0);

    auto* import = bar()->findChild<QPushButton*>("ImportKeepingChanges");
    ASSERT_TRUE(import);
    import->click();
    // Importing while keeping changes reads in the other writer's 7 and keeps the local "Mine",
    // which leaves exactly one pending change.
    EXPECT_EQ(ed.store.text("LMDEdit3"), "7");
    EXPECT_EQ(ed.store.text("LMDDN0"), "Mine");
    EXPECT_EQ(pendingCount(ed), 1u);
    EXPECT_FALSE(bar()->isVisible());

    // The window's own Apply All is not another program's change.
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    // A full second after the window's own export, the bar is still hidden.
    QTest::qWait(1000);
    EXPECT_FALSE(bar()->isVisible());

    // Dismissed, the note comes back at the next change only.
    for (const char* x : {"8", "9"}) {
        other.ed.store.setText("LMDEdit3", x);
        ASSERT_TRUE(other.ed.runCommand("ExportClick"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar()->isVisible(); }, 5000)) << "change to " << x << " not noticed";
        bar()->findChild<QPushButton*>("DismissGameFilesBar")->click();
        QTest::qWait(600);
        EXPECT_FALSE(bar()->isVisible());
    }
}

TEST_F(WindowOnAGame, AsksAboutAValueBothChangedInItsOwnBox) {
    OtherWriter other(game.str());
    // A real QtDialogs, parented to the window, answers the other writer's conflict question, so
    // the box opens over the window.
    QtDialogs real;
    real.setParent(window.get());
    other.dialogs.asker = &real;
    // The window exports 7 first; the other writer, still holding its earlier import, then sets 9,
    // so both have changed the same value.
    ed.store.setText("LMDEdit3", "7");
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    other.ed.store.setText("LMDEdit3", "9");
    other.ed.store.setText("LMDDN0", "Other");

    QString text, buttons, defaultButton;
    // The modal box blocks the export call, so a timer 300 ms later reads the box's text, buttons
    // and default button and then clicks KeepMine; if no box is modal at that moment, nothing is
    // read.
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        for (auto* b : box->buttons()) buttons += b->text().remove('&') + ";";
        if (box->defaultButton()) defaultButton = box->defaultButton()->text().remove('&');
        shoot(box, "conflict-question");
        box->findChild<QPushButton*>("KeepMine")->click();
    });
    ASSERT_TRUE(other.ed.runCommand("ExportClick")) << other.ed.status();
    // The question names the field by page, camera and label, and gives both values: 9 here and 7
    // in the files.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Cameras › Camera 2 › X: here 9, in the files 7"))) << text.toStdString();
    EXPECT_TRUE(buttons.contains("Keep Mine") && buttons.contains("Keep Theirs") && buttons.contains("Cancel"))
        << buttons.toStdString();
    EXPECT_EQ(defaultButton, "Cancel");
    // A fresh writer that imports the files reads 9, which shows that Keep Mine wrote the other
    // writer's value.
    EXPECT_EQ(OtherWriter(game.str()).ed.store.text("LMDEdit3"), "9");
}

TEST_F(WindowOnAGame, APictureSwapIsPendingInTheTitleAndTheList) {
    // Pictures 0 and 1 are chosen, then LMDButton11 swaps them; once a change is pending, the
    // title ends with " *".
    ed.store.setIndex("LMDImage1", 0);
    ed.store.setIndex("LMDImage2", 1);
    ASSERT_TRUE(ed.runCommand("LMDButton11Click"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowTitle().endsWith(" *"); }, 2000)) << window->windowTitle().toStdString();
    window->onglets()->setCurrentIndex(4);
    ed.runCommand("ShowPendingChanges1Click");
    auto* list = window->findChild<QTableWidget*>();
    ASSERT_TRUE(list);
    QTest::qWait(200);
    // The swap shows as exactly one row in the pending list.
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), QString::fromUtf8("Images › Swap Ferrari and Mclaren pictures"));
    shoot(window.get(), "picture-swap-pending-window");
    shoot(list->window(), "picture-swap-pending-list");
}

} // namespace
} // namespace vt
