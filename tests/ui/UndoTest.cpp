// Undo and redo from the window: named menu items, typing merged per field,
// a whole drag as one step, the pending-changes window.
#include "UiTestSupport.h"

#include "veltrano/ui/PendingChangesWindow.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace vt {
namespace {

// Each test starts from an empty history in a freshly shown window.
struct Undo : ::testing::Test, test::WindowFixture {};

TEST_F(Undo, MenuItemsNameTheStepAndTypingMergesPerField) {
    auto* undo = widget<QAction>("Undo1");
    auto* redo = widget<QAction>("Redo1");
    // With nothing recorded yet, Undo starts disabled.
    EXPECT_FALSE(undo->isEnabled());
    auto* field = widget<QLineEdit>("LMDEdit14");
    field->setFocus();
    field->selectAll();
    // Three keystrokes in one field merge into a single step, named after the field's place in the
    // window.
    QTest::keyClicks(field, "-12");
    EXPECT_EQ(ed.store.text("LMDEdit14"), "-12");
    EXPECT_EQ(undo->text().remove(QLatin1Char('&')), "Undo typing in Cameras › Camera 3 › Y");
    undo->trigger();
    // Undo restores the earlier value both in the store and in the field widget.
    EXPECT_EQ(ed.store.text("LMDEdit14"), "0");
    EXPECT_EQ(field->text(), "0");
    EXPECT_EQ(redo->text().remove(QLatin1Char('&')), "Redo typing in Cameras › Camera 3 › Y");
    redo->trigger();
    EXPECT_EQ(field->text(), "-12");

    // A command's step is named by the command's caption.
    ed.runCommand("DefaultCams");
    EXPECT_EQ(undo->text().remove(QLatin1Char('&')), "Undo Default Cameras");
}

TEST_F(Undo, ADragIsOneStep) {
    auto* field = widget<QLineEdit>("LMDEdit24");
    std::string before = ed.store.text("LMDEdit24");
    QPoint start = field->rect().center();
    mouse(field, QEvent::MouseButtonPress, start);
    // Ten moves between one press and one release must still leave a single step.
    for (int dx = 3; dx <= 30; dx += 3) mouse(field, QEvent::MouseMove, start + QPoint(dx, 0));
    mouse(field, QEvent::MouseButtonRelease, start + QPoint(30, 0));
    ASSERT_NE(ed.store.text("LMDEdit24"), before);
    EXPECT_EQ(ed.history.undoName(), "drag of Cameras › Camera 3 › Z");
    ed.runCommand("Undo");
    EXPECT_EQ(ed.store.text("LMDEdit24"), before);
    // After one undo nothing is left to undo, which proves the whole drag was exactly one step.
    EXPECT_FALSE(ed.history.canUndo());
}

TEST_F(Undo, PendingChangesWindowListsWhatDiffersFromTheImport) {
    // The baseline is set to the current store, so the window starts with no differences.
    ed.importBaseline = ed.store.snapshot();
    widget<QAction>("ShowPendingChanges1")->trigger();
    auto* pending = window->pendingChanges();
    ASSERT_TRUE(pending->isVisible());
    EXPECT_EQ(pending->rowCount(), 0);
    auto* field = widget<QLineEdit>("LMDEdit14");
    field->setFocus();
    QTest::keyClicks(field, "5");
    // The row count is read only after an explicit refresh.
    pending->refresh();
    EXPECT_EQ(pending->rowCount(), 1);
    // Undoing the typed step takes the field back to the baseline, so the row disappears.
    widget<QAction>("Undo1")->trigger();
    pending->refresh();
    EXPECT_EQ(pending->rowCount(), 0);
}

} // namespace
} // namespace vt
