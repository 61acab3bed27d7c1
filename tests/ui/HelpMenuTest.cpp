// The Help menu: the manual page and the list of keyboard shortcuts.
#include "UiTestSupport.h"

#include "veltrano/ui/HelpDialogs.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace vt {
namespace {

// Each test gets a freshly shown main window over the scripted editor, with only the core tools
// registered.
struct HelpMenu : ::testing::Test, test::WindowFixture {};

TEST_F(HelpMenu, ShortcutsListEveryCommandWithItsKeys) {
    ShortcutsDialog d(window.get());
    // The list is found by its object name. If it is missing, the ASSERT ends the test before the
    // loop dereferences a null pointer.
    auto* list = d.findChild<QTreeWidget*>("ShortcutList");
    ASSERT_NE(list, nullptr);
    // Rows are keyed by the command's text in column 0, with the keys text from column 1 as the
    // value. A duplicated command name would keep only its last row.
    std::map<QString, QString> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows[list->topLevelItem(i)->text(0)] = list->topLevelItem(i)->text(1);
    const std::map<QString, QKeySequence> expected = {
        {"Import All", QKeySequence("Ctrl+I")},  {"Apply All", QKeySequence("Ctrl+S")},
        {"Load Team File", QKeySequence("Ctrl+O")}, {"Quit", QKeySequence("Ctrl+Q")},
        {"Undo", QKeySequence::Undo},            {"Manual", QKeySequence::HelpContents},
    };
    for (const auto& [name, keys] : expected) {
        ASSERT_TRUE(rows.count(name)) << name.toStdString();
        // The check uses contains rather than equality, so a row may hold several keys, as Redo
        // does below. The expected keys are compared in their native text form.
        EXPECT_TRUE(rows[name].contains(keys.toString(QKeySequence::NativeText))) << name.toStdString();
    }
    // Redo has two keys; both are listed.
    EXPECT_TRUE(rows["Redo"].contains(QKeySequence("Ctrl+Y").toString(QKeySequence::NativeText)));
    EXPECT_TRUE(rows["Redo"].contains(QKeySequence("Ctrl+Shift+Z").toString(QKeySequence::NativeText)));
    // No command name may keep an ampersand, so menu mnemonics have to be stripped before a name
    // is listed.
    for (const auto& [name, keys] : rows) EXPECT_FALSE(name.contains('&')) << name.toStdString();
}

TEST_F(HelpMenu, TheMenuOpensTheManualAndTheShortcuts) {
    auto* help = window->menuBar()->findChild<QMenu*>("Help1");
    ASSERT_NE(help, nullptr);
    QStringList items;
    for (QAction* a : help->actions()) items << a->objectName();
    // Both the order and the count are checked: exactly two actions, with Manual first. A
    // separator is an action too and would add an entry here.
    EXPECT_EQ(items, (QStringList{"Manual1", "KeyboardShortcuts1"}));
}

TEST(ManualPage, FoundBesideTheProgramAndShownAsText) {
    // The build tree: the program in app/, the page in share/man/.
    const QString app = QStringLiteral(VELTRANO_BINARY_DIR "/app");
    // Given the program's folder, manualPagePath returns the page's path, or an empty string when
    // no page is found, as checked below for a folder that does not exist.
    const QString page = manualPagePath(app);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.endsWith("share/man/veltrano.1")) << page.toStdString();
    const QString text = manualText(page);
    EXPECT_TRUE(text.contains("FINDING THE GAME")) << text.left(300).toStdString();
    // The rendered text must carry no backspace overstrikes, the roff way of marking bold and
    // underline.
    EXPECT_FALSE(text.contains(QChar('\b'))) << "no overstrikes";
    EXPECT_TRUE(manualPagePath(QStringLiteral("/nonexistent/bin")).isEmpty());
    // An empty path still yields text, a note that the manual is not installed, rather than an
    // empty string.
    EXPECT_TRUE(manualText({}).contains("not installed"));
}

} // namespace
} // namespace vt
