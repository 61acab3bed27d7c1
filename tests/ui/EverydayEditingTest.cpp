// Everyday editing in the window: unapplied changes are not lost without a
// question, the title says when something is pending, the keyboard reaches
// the editor's commands (also from inside a field), a value that cannot be
// used is shown, and the window comes back as it was left.
#include "UiTestSupport.h"

#include "veltrano/ui/FieldWidgets.h"
#include "veltrano/ui/PendingChangesWindow.h"
#include "veltrano/ui/QtDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vt {
namespace {

// Replaces several commands with recorders, so each test checks which commands ran and in what
// order.
struct Everyday : ::testing::Test, test::WindowFixture {
    std::vector<std::string> ran;
    Everyday() {
        // Stand-ins that record what ran; Apply All settles the baseline as
        // the real one does.
        for (const char* c : {"Import", "ManualGP4Path1Click", "ManualCarswad1Click", "ChangeImagesPath1Click",
                              "LoadQuillonfile1Click", "SaveQuillonfile1Click"})
            ed.addCommand(c, [this, c](const std::string&) { ran.push_back(c); });
        // Reading LMDEdit3 as an integer is the step that fails on a non-number. On success the
        // baseline is taken, so nothing stays pending.
        ed.addCommand("ExportClick", [this](const std::string&) {
            ran.push_back("ExportClick");
            ed.store.intValue("LMDEdit3"); // a field that is not a number stops it
            ed.importBaseline = ed.store.snapshot();
            ed.setStatus("All game data have been updated.");
        });
        // The baseline starts equal to the store, so no change is pending when a test begins.
        ed.importBaseline = ed.store.snapshot();
        // The window is made active so key clicks sent to it reach its shortcuts.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    // Selects the field's text and types over it with real key events, so the edit passes through
    // the same path as a user's typing.
    void typeInto(const char* key, const char* text) {
        auto* f = widget<QLineEdit>(key);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
        QApplication::processEvents();
    }
};

TEST_F(Everyday, CommandsThatLoseChangesAskFirst) {
    struct Case {
        const char* answer; // "apply", "discard", "cancel"
        std::vector<std::string> ran;
    } answers[] = {
        {"cancel", {}},
        {"discard", {"COMMAND"}},
        {"apply", {"ExportClick", "COMMAND"}},
    };
    const std::pair<const char*, const char*> commands[] = {
        {"ImportButton", "Import"},
        {"ManualGP4Path1", "ManualGP4Path1Click"},
        {"ManualCarswad1", "ManualCarswad1Click"},
        {"ChangeImagesPath1", "ChangeImagesPath1Click"},
    };
    // Each round types the next number (11, 12, …), so each round is a real change from the fresh
    // baseline.
    int typed = 10;
    for (auto [control, command] : commands)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(command) + " / " + a.answer);
            // Resetting the baseline each round leaves exactly one pending change, hence "1
            // change" in the question.
            ed.importBaseline = ed.store.snapshot();
            typeInto("LMDEdit14", std::to_string(++typed).c_str());
            ran.clear();
            dialogs.log.clear();
            // The answer is queued before the click, because the question is asked during the
            // click.
            if (std::string(a.answer) == "apply") dialogs.answerYes();
            else if (std::string(a.answer) == "discard") dialogs.answerDiscard();
            else dialogs.answerCancel();
            // Some controls are push buttons, others menu actions.
            if (auto* b = window->findChild<QPushButton*>(control)) b->click();
            else widget<QAction>(control)->trigger();
            std::vector<std::string> expected;
            // "COMMAND" stands for the command under test. Applying first runs ExportClick and
            // then that command.
            for (const auto& r : a.ran) expected.push_back(r == "COMMAND" ? command : r);
            EXPECT_EQ(ran, expected);
            ASSERT_EQ(dialogs.log.size(), 1u);
            // rfind with position 0 only matches at the start, so this is a prefix check.
            EXPECT_EQ(dialogs.log[0].rfind("unapplied: 1 change has not been applied", 0), 0u) << dialogs.log[0];
        }
    // Nothing pending: no question.
    ed.importBaseline = ed.store.snapshot();
    dialogs.log.clear();
    ran.clear();
    widget<QAction>("ManualGP4Path1")->trigger();
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(ran, std::vector<std::string>{"ManualGP4Path1Click"});
}

TEST_F(Everyday, QuitAsksAndAFailedApplyKeepsTheWindowOpen) {
    typeInto("LMDEdit14", "-12");
    dialogs.answerCancel();
    // Cancel at the quit question keeps the window open.
    window->close();
    EXPECT_TRUE(window->isVisible());
    // Apply All fails on a field that is not a number: the window stays.
    ed.store.setText("LMDEdit3", "x");
    dialogs.answerYes();
    window->close();
    EXPECT_TRUE(window->isVisible());
    // With a readable value again, Discard lets the window close.
    ed.store.setText("LMDEdit3", "1");
    dialogs.answerDiscard();
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Everyday, TitleShowsPendingChanges) {
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Veltrano 3.1");
    typeInto("LMDEdit14", "5");
    // A pending change adds " *" to the title.
    EXPECT_EQ(window->windowTitle(), "Veltrano 3.1 *");
    widget<QPushButton>("ExportButton")->click();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Veltrano 3.1");
    // Undoing after Apply All moves the store away from the new baseline, so the star comes back.
    widget<QAction>("Undo1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Veltrano 3.1 *") << "undone after Apply All: the files differ again";
}

TEST_F(Everyday, ShortcutsRunTheirCommands) {
    const std::pair<QKeyCombination, const char*> keys[] = {
        {Qt::CTRL | Qt::Key_I, "Import"},
        {Qt::CTRL | Qt::Key_S, "ExportClick"},
        {Qt::CTRL | Qt::Key_O, "LoadQuillonfile1Click"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "SaveQuillonfile1Click"},
    };
    for (auto [k, command] : keys) {
        SCOPED_TRACE(command);
        ran.clear();
        // Splits the key combination into key and modifiers for the simulated click.
        QTest::keyClick(window.get(), k.key(), k.keyboardModifiers());
        EXPECT_EQ(ran, std::vector<std::string>{command});
    }
}

TEST_F(Everyday, UndoKeysInsideAFieldAreTheEditorsUndo) {
    auto* field = widget<QLineEdit>("LMDEdit14");
    typeInto("LMDEdit14", "-12");
    // DefaultCams is a second history step, named "Default Cameras".
    ed.runCommand("DefaultCams"); // a second step: the field's own undo would not see it
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // The first Ctrl+Z in the field undoes the editor's last step, not the field's typing.
    EXPECT_EQ(ed.history.redoName(), "Default Cameras");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // The second Ctrl+Z undoes the typing, and the store and the field both show the earlier
    // value.
    EXPECT_EQ(ed.store.text("LMDEdit14"), "0");
    EXPECT_EQ(field->text(), "0");
    // Ctrl+Shift+Z redoes the typing. Ctrl+Y then redoes Default Cameras.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->text(), "-12");
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ed.history.undoName(), "Default Cameras");
    // Nothing left to redo: the key does not fall back to the field's own history.
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ed.history.undoName(), "Default Cameras");
}

TEST_F(Everyday, AValueThatCannotBeUsedIsShownInItsField) {
    ed.store.setText("LMDEdit3", "--5..3");
    // Starts on page 2, so the switch to page 0 on failure can be seen.
    window->onglets()->setCurrentIndex(2);
    widget<QPushButton>("ExportButton")->click();
    ASSERT_FALSE(dialogs.messages.empty());
    // The message names the field as page › row › field, followed by the rejected text.
    EXPECT_EQ(dialogs.messages.back(), "Cameras › Camera 2 › X: '--5..3' is not a valid integer value");
    EXPECT_EQ(dialogs.icons.back(), MessageIcon::Warning);
    EXPECT_EQ(ed.status(), "Apply All failed: Cameras › Camera 2 › X: '--5..3' is not a valid integer value");
    auto* field = widget<FieldEdit>("LMDEdit3");
    EXPECT_EQ(window->onglets()->currentIndex(), 0);
    // The window's focus field, whether or not the display made the window active.
    EXPECT_EQ(window->focusWidget(), field);
    EXPECT_TRUE(field->problemShown());
    // Typing into the field removes its problem mark.
    QTest::keyClicks(field, "7");
    EXPECT_FALSE(field->problemShown());
}

TEST_F(Everyday, PendingChangesNameTheFieldAndLeadToIt) {
    typeInto("LMDTP5", "33");
    window->onglets()->setCurrentIndex(0);
    widget<QAction>("ShowPendingChanges1")->trigger();
    auto* table = window->pendingChanges()->findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Positions › Wheel 2 › Y");
    EXPECT_EQ(table->item(0, 2)->text(), "33");
    // A double-click in column 1 leads to the field's page, 1 here, without marking a problem
    // there.
    emit table->cellDoubleClicked(0, 1);
    EXPECT_EQ(window->onglets()->currentIndex(), 1);
    EXPECT_FALSE(widget<FieldEdit>("LMDTP5")->problemShown());
}

TEST_F(Everyday, WindowComesBackWithItsSizeAndPage) {
    // Size and page are saved on close. The window is then changed and restored from settings.
    resizeWindow(1000, 700);
    window->onglets()->setCurrentIndex(4);
    window->close();
    resizeWindow(800, 600);
    window->onglets()->setCurrentIndex(0);
    window->restoreWindowState();
    EXPECT_EQ(window->size(), QSize(1000, 700));
    EXPECT_EQ(window->onglets()->currentIndex(), 4);
    EXPECT_EQ(settings.readInt("Veltrano", "WindowPage"), 4);
}

// Start, stop, start again: the window's client area comes back exactly
// where and as large as the last run left it, under the same settings keys.
TEST(WindowPlace, ComesBackExactlyAtEveryStart) {
    // kept outlives each run, while the editor, dialogs and window are built anew each time, as
    // across program starts.
    MemorySettings kept; // the user's settings, from one run to the next
    std::vector<QRect> seen;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        MemoryMachineKey key;
        ScriptedDialogs dialogs;
        Editor ed(kept, key, dialogs);
        registerCoreCommands(ed);
        registerTools(ed);
        ed.importBaseline = ed.store.snapshot();
        MainWindow w(ed);
        // The first run starts from default placement. The later runs restore what the previous
        // close saved.
        if (run > 0) w.restoreWindowState();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (run == 0) {
            // Gives the window manager time to apply the new geometry before it is read.
            w.setGeometry(QRect(57, 43, 801, 577));
            QTest::qWait(50);
        }
        // normalGeometry is the placement that close saves to the four keys checked below.
        seen.push_back(w.normalGeometry());
        w.close();
        EXPECT_EQ(kept.readInt("Veltrano", "WindowLeft"), seen.back().x());
        EXPECT_EQ(kept.readInt("Veltrano", "WindowTop"), seen.back().y());
        EXPECT_EQ(kept.readInt("Veltrano", "WindowWidth"), seen.back().width());
        EXPECT_EQ(kept.readInt("Veltrano", "WindowHeight"), seen.back().height());
    }
    // Both later runs must come back exactly where the first run was left.
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

// Import All and Apply All are File menu items with their shortcuts, so that
// they are there in every view, the calculator's wide one included.
TEST_F(Everyday, ImportAndApplyAreInTheFileMenuInEveryView) {
    auto* import = widget<QAction>("ImportAll1");
    auto* apply = widget<QAction>("ApplyAll1");
    ASSERT_TRUE(import && apply);
    EXPECT_TRUE(widget<QMenu>("File1")->actions().contains(import));
    EXPECT_TRUE(widget<QMenu>("File1")->actions().contains(apply));
    EXPECT_EQ(import->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(apply->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Captures the open File menu only when a screenshot folder is set in the environment.
    if (const char* folder = std::getenv("VELTRANO_SCREENSHOTS")) {
        QMenu* file = widget<QMenu>("File1");
        file->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
        QTest::qWait(200);
        file->grab().save(QString::fromStdString(std::string(folder) + "/file-menu.png"));
        file->hide();
    }
    // Views 0 to 6 are pages. View 7 is the drivers page with the calculator open, which hides the
    // command panel.
    auto views = [this](int view) {
        if (view < 7) {
            window->onglets()->setCurrentIndex(view);
        } else { // the calculator beside the drivers, over the command panel
            window->onglets()->setCurrentIndex(3);
            widget<QPushButton>("PerfsButton")->click();
            EXPECT_FALSE(widget("PanelCommands")->isVisible());
        }
    };
    for (int view : {0, 1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE(view);
        views(view);
        ran.clear();
        import->trigger();
        apply->trigger();
        QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        // The menu action and its shortcut must each run Import and ExportClick once, in this
        // order.
        EXPECT_EQ(ran, (std::vector<std::string>{"Import", "ExportClick", "Import", "ExportClick"}));
    }
}

TEST_F(Everyday, EveryButtonSwatchAndThePreviewSayWhatTheyDo) {
    std::vector<QWidget*> all;
    for (auto* b : window->findChildren<QPushButton*>()) all.push_back(b);
    for (auto* s : window->findChildren<ColourSwatch*>()) all.push_back(s);
    all.push_back(window->glView());
    // Every push button, colour swatch and the preview must carry a tooltip. The failure names the
    // widget and its parent.
    for (QWidget* w : all)
        EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString() << " " << w->parentWidget()->objectName().toStdString();
    EXPECT_EQ(widget("PanelAC3")->toolTip(), "click: select the team; double-click: choose a colour");
}

TEST_F(Everyday, CarshapesTeamLabelsSelectTheTeam) {
    for (int base : {88, 72}) {
        SCOPED_TRACE(base);
        ed.state.SelectedTeam = 0;
        // Clicking Panel base+3 must select team 3 on both label sets.
        click(widget(("Panel" + std::to_string(base + 3)).c_str()));
        EXPECT_EQ(ed.state.SelectedTeam, 3);
    }
}

TEST(QtMessageBoxes, CaptionsIconsAndTheSafeDefault) {
    QtDialogs d;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool cancelIsDefault = false;
    auto inspect = [&] {
        // Runs once the message box's own event loop starts. It reads the active modal box, then
        // rejects it so the call returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            icon = box->icon();
            cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
            box->reject();
        });
    };
    inspect();
    d.showMessage("Couldn't load", "TGA File Error", MessageIcon::Warning);
    EXPECT_EQ(title, "TGA File Error");
    EXPECT_EQ(icon, QMessageBox::Warning);
    inspect();
    d.message("Import Done");
    // A message without its own title uses the program's title.
    EXPECT_EQ(title, "Veltrano 3.1");
    EXPECT_EQ(icon, QMessageBox::Information);
    // Deleting files: Enter must not say yes.
    inspect();
    // Rejecting the box answers no. Cancel must be the default button, so Enter does not confirm.
    EXPECT_FALSE(d.question("Warning : All ferrari files will be deleted"));
    EXPECT_TRUE(cancelIsDefault);
}

} // namespace
} // namespace vt
