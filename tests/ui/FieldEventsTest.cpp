// The window forwards keys, mouse drags and clicks to the editing rules and
// follows every store change.
#include "UiTestSupport.h"

#include "veltrano/tools/FieldEditing.h"
#include "veltrano/tools/NumberFields.h"
#include "veltrano/ui/FieldWidgets.h"
#include "veltrano/ui/Theme.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vt {
namespace {

// Fixture with the default window; tests reach widgets by object name through widget<> and read
// beeps, messages and queued answers from the scripted `dialogs`.
struct FieldEvents : ::testing::Test, test::WindowFixture {};

TEST_F(FieldEvents, LetterBeepsAndChangesNothingDigitsGoThrough) {
    auto* f = widget<QLineEdit>("LMDEdit2");
    f->setFocus();
    f->selectAll();
    // With the whole text selected, a letter would replace it; instead the field and the store
    // both keep "0", and the only sign is one beep.
    QTest::keyClick(f, Qt::Key_A);
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(f->text(), "0");
    EXPECT_EQ(ed.store.text("LMDEdit2"), "0");
    // Minus, digits and a decimal point pass the filter: the beep count stays at 1 and the store
    // follows the typed text exactly.
    QTest::keyClicks(f, "-1.5");
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(ed.store.text("LMDEdit2"), "-1.5");
    // Fields without the filter take any text.
    auto* name = widget<QLineEdit>("LMDTN0");
    QTest::keyClicks(name, "Ab");
    EXPECT_EQ(ed.store.text("LMDTN0"), "Ab");
    // The count still at 1 shows that letters typed into a text field cost no beep.
    EXPECT_EQ(dialogs.beeps, 1);
}

// Every number field, on every page, filters a letter out (a beep, no
// message, the next key not lost); names take it.
TEST_F(FieldEvents, EveryNumberFieldFiltersLettersOnEveryPage) {
    QApplication::processEvents(); // what the preview reports when it first shows
    // Cleared so that only messages raised by the keys below can fail the check at the end.
    dialogs.messages.clear();
    // Every number holds a number to begin with, as after Import All.
    ed.state.LiveUpdates = 0;
    for (FieldEdit* f : window->findChildren<FieldEdit*>()) {
        const std::string key = f->objectName().toStdString();
        // Only number fields that are empty get "0", so values already present stay as they were.
        if (numberKind(key) != NumberKind::None && ed.store.text(key).empty()) ed.store.setText(key, "0");
    }
    ed.state.LiveUpdates = 1;
    int numbers = 0, texts = 0;
    // Hidden pages are skipped, and each visited page is made current so that its fields count as
    // visible; disabled or hidden fields are skipped too.
    for (int page = 0; page < window->onglets()->count(); ++page) {
        if (!window->onglets()->isTabVisible(page)) continue;
        window->onglets()->setCurrentIndex(page);
        for (FieldEdit* f : window->onglets()->widget(page)->findChildren<FieldEdit*>()) {
            const std::string key = f->objectName().toStdString();
            if (!f->isEnabled() || !f->isVisible()) continue;
            SCOPED_TRACE(key);
            // The value is saved here and put back after the keys, so each field is tried from its
            // own value and the later checks see the pages unchanged.
            const std::string before = ed.store.text(key);
            const bool number = numberKind(key) != NumberKind::None;
            const int beeps = dialogs.beeps;
            f->setFocus();
            f->selectAll();
            // X then 7 over a full selection: a number field beeps once for the x and ends as "7",
            // which proves the 7 was not lost; a text field keeps the lower-case "x" first.
            QTest::keyClick(f, Qt::Key_X);
            QTest::keyClick(f, Qt::Key_7);
            if (number) {
                ++numbers;
                EXPECT_EQ(dialogs.beeps, beeps + 1);
                EXPECT_EQ(ed.store.text(key), "7");
            } else {
                ++texts;
                EXPECT_EQ(ed.store.text(key).substr(0, 1), "x");
            }
            ed.store.setText(key, before);
        }
    }
    // front() is streamed only when the check fails, and then it names the first message raised.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    // Both counts above zero prove the loop met at least one field of each kind.
    EXPECT_GT(numbers, 0);
    EXPECT_GT(texts, 0);
    // The Teams power field, where a letter used to stop typing with a box.
    window->onglets()->setCurrentIndex(2);
    auto* power = widget<QLineEdit>("LMDPQ0");
    power->setFocus();
    power->selectAll();
    // The letter is dropped and typing goes on, so "8a05" leaves "805".
    QTest::keyClicks(power, "8a05");
    EXPECT_EQ(ed.store.text("LMDPQ0"), "805");
    // A number half typed is noted on the status line until it converts.
    power->selectAll();
    // A lone minus stays in the field but cannot convert, so the status line names the field by
    // page, team and label, followed by the reason.
    QTest::keyClick(power, Qt::Key_Minus);
    EXPECT_EQ(ed.status(), "Teams › Ferrari › Qualifying power (BHP): '-' is not a valid integer value");
    // Once "-5" converts, the store takes it and the status line is cleared.
    QTest::keyClick(power, Qt::Key_5);
    EXPECT_EQ(ed.store.text("LMDPQ0"), "-5");
    EXPECT_EQ(ed.status(), "");
    // Pasted letters are left out as typed ones are, with the same beep.
    const int beeps = dialogs.beeps;
    // The clipboard mixes digits with letters, spaces and a comma; only 7 and 1 survive, and the
    // whole paste costs one beep rather than one per dropped character.
    QApplication::clipboard()->setText("7 BHP, 1o");
    power->selectAll();
    QTest::keySequence(power, QKeySequence::Paste);
    EXPECT_EQ(ed.store.text("LMDPQ0"), "71");
    EXPECT_EQ(power->text(), "71");
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    // Text fields take what is pasted as it is.
    auto* name = widget<QLineEdit>("LMDTN0");
    name->setFocus();
    name->selectAll();
    // The same clipboard text from the power field lands unchanged in a text field.
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(ed.store.text("LMDTN0"), "7 BHP, 1o");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FieldEvents, DragOnCameraFieldFollowsThePointer) {
    ed.store.setText("LMDEdit2", "100");
    auto* f = widget<QLineEdit>("LMDEdit2");
    // A press at the centre starts a drag; 30 pixels to the right raises 100 to 130, so here each
    // pixel of horizontal movement adds 1.
    QPoint start = f->rect().center();
    test::WindowFixture::mouse(f, QEvent::MouseButtonPress, start);
    test::WindowFixture::mouse(f, QEvent::MouseMove, start + QPoint(30, 0));
    EXPECT_EQ(ed.store.text("LMDEdit2"), "130");
    EXPECT_EQ(f->text(), "130");
    // The press on LMDEdit2 also sets the selected camera number to 2.
    EXPECT_EQ(ed.state.SelectedCamera.number, 2);
    // Moving back to the press point restores 100: the value follows the offset from the press,
    // not the sum of the moves.
    test::WindowFixture::mouse(f, QEvent::MouseMove, start);
    EXPECT_EQ(f->text(), "100");
    test::WindowFixture::mouse(f, QEvent::MouseButtonRelease, start);
    // The release ends the drag state kept in the editor's FieldDragState.
    EXPECT_FALSE(ed.ext<FieldDragState>().fieldDragActive);
    EXPECT_EQ(ed.state.quickCamButton, 2); // the click moved the quick-camera bar
}

TEST_F(FieldEvents, DragOnDirectionFieldAlsoMovesThePitch) {
    ed.store.setText("LMDEdit135", "10");
    ed.store.setText("LMDEdit145", "-20");
    auto* f = widget<QLineEdit>("LMDEdit135");
    QPoint start = f->rect().center();
    test::WindowFixture::mouse(f, QEvent::MouseButtonPress, start);
    // The pointer may leave the field while the button is held.
    test::WindowFixture::mouse(f, QEvent::MouseMove, start + QPoint(10, -5));
    // The release lands 10 right and 5 up: the direction goes 10 → 20 and LMDEdit145 goes -20 →
    // -15, so 5 pixels up add 5 to the pitch.
    test::WindowFixture::mouse(f, QEvent::MouseButtonRelease, start + QPoint(10, -5));
    EXPECT_EQ(widget<QLineEdit>("LMDEdit135")->text(), "20");
    EXPECT_EQ(widget<QLineEdit>("LMDEdit145")->text(), "-15");
}

TEST_F(FieldEvents, LabelClicksSelectCameraRowsAndTeams) {
    // Clicking this label selects camera row 1 and quick-camera button 11.
    test::WindowFixture::click(widget("Panel24")); // "Camera 10"
    EXPECT_EQ(ed.state.SelectedCamera.number, 1);
    EXPECT_EQ(ed.state.quickCamButton, 11);
    auto* label = widget<QLabel>("Panel24");
    // The clicked label takes the highlight colour, while its neighbour Panel25 keeps the normal
    // colour.
    EXPECT_EQ(label->palette().color(QPalette::Window), labelHighlightColour());
    EXPECT_EQ(widget<QLabel>("Panel25")->palette().color(QPalette::Window), labelNormalColour());
    const auto& bar = window->quickCamBar();
    // The current bar button shows the application's own button text colour, and every other
    // button shows a different colour.
    const QColor current = QApplication::palette().color(QPalette::ButtonText);
    EXPECT_EQ(bar.buttons[11]->palette().color(QPalette::ButtonText), current);
    EXPECT_NE(bar.buttons[0]->palette().color(QPalette::ButtonText), current);

    // Button 14 selects camera 104 and moves the highlight both along the bar and onto label
    // Panel67.
    bar.buttons[14]->click(); // "V"
    EXPECT_EQ(ed.state.SelectedCamera.number, 104);
    EXPECT_EQ(bar.buttons[14]->palette().color(QPalette::ButtonText), current);
    EXPECT_NE(bar.buttons[11]->palette().color(QPalette::ButtonText), current);
    EXPECT_EQ(widget<QLabel>("Panel67")->palette().color(QPalette::Window), labelHighlightColour());

    // On page 1, one click on a team-4 label highlights all four listed labels, while Panel46
    // stays normal.
    window->onglets()->setCurrentIndex(1);
    test::WindowFixture::click(widget("Panel154"));
    EXPECT_EQ(ed.state.SelectedTeam, 4);
    for (const char* lit : {"Panel50", "Panel154", "Panel119", "Panel76"})
        EXPECT_EQ(widget<QLabel>(lit)->palette().color(QPalette::Window), labelHighlightColour()) << lit;
    EXPECT_EQ(widget<QLabel>("Panel46")->palette().color(QPalette::Window), labelNormalColour());
}

TEST_F(FieldEvents, StoreChangesReachTheWidgetsWithoutEchoing) {
    int ruleRuns = 0;
    // The rule is bound to the LMDEN prefix for text; setting LMDEN3 updates the widget and runs
    // the rule exactly once, so the widget's own update does not come back as a second store
    // change.
    ed.store.bindRule("LMDEN", Field::Text, [&](const std::string&, int) { ++ruleRuns; });
    ed.store.setText("LMDEN3", "Cosworth");
    EXPECT_EQ(widget<QLineEdit>("LMDEN3")->text(), "Cosworth");
    EXPECT_EQ(ruleRuns, 1);
    EXPECT_EQ(widget<QLineEdit>("LMDEN3")->maxLength(), 13);

    // Marking sets the text colour to markColour of the application palette, and unmarking
    // restores that palette's own text colour.
    ed.store.setMarked("LMDQA5", true);
    const QPalette app = QApplication::palette();
    EXPECT_EQ(widget<QLineEdit>("LMDQA5")->palette().color(QPalette::Text), markColour(app));
    ed.store.setMarked("LMDQA5", false);
    EXPECT_EQ(widget<QLineEdit>("LMDQA5")->palette().color(QPalette::Text), app.color(QPalette::Text));

    // LMDEdit103 starts disabled and holds label text rather than a number.
    EXPECT_FALSE(widget("LMDEdit103")->isEnabled());
    EXPECT_EQ(widget<QLineEdit>("LMDEdit103")->text(), "Positions Tab");
    ed.store.setEnabled("PanelAC24", false);
    EXPECT_FALSE(widget("PanelAC24")->isEnabled());

    // A 4×2 picture takes 24 bytes, three per pixel, all set to 200; the label keeps the 4×2
    // pixmap but scales it into a 200×49 area.
    auto img = std::make_shared<RgbImage>();
    img->width = 4;
    img->height = 2;
    img->rgb.assign(4 * 2 * 3, 200);
    ed.store.setPicture("ImageC", img);
    auto* pic = widget<QLabel>("ImageC");
    EXPECT_EQ(pic->pixmap().size(), QSize(4, 2));
    EXPECT_TRUE(pic->hasScaledContents());
    EXPECT_EQ(pic->size(), QSize(200, 49));

    // The items are set before the index, and index 1 then picks the second item, "minardi".
    ed.store.setItems("lmdSlot3", {"ferrari", "minardi"});
    ed.store.setIndex("lmdSlot3", 1);
    EXPECT_EQ(widget<QComboBox>("lmdSlot3")->currentText(), "minardi");
}

TEST_F(FieldEvents, SwatchesUpDownsAndSwitchRunTheirRules) {
    // On page 2 a double click on a swatch opens the colour dialog; the answer 0 is stored as
    // 0x00010101, and team 4 is selected.
    window->onglets()->setCurrentIndex(2);
    dialogs.answerColour(0);
    QTest::mouseDClick(widget("PanelAC4"), Qt::LeftButton);
    EXPECT_EQ(ed.store.colour("PanelAC4"), 0x00010101u);
    EXPECT_EQ(ed.state.SelectedTeam, 4);

    // With PanelRC27 disabled, the double click opens no dialog, so the one queued answer stays
    // unused.
    ed.store.setEnabled("PanelRC27", false);
    dialogs.answerColour(0x00FF0000);
    QTest::mouseDClick(widget("PanelRC27"), Qt::LeftButton);
    EXPECT_EQ(dialogs.answers.size(), 1u); // no dialog for the second car
    dialogs.answers.clear();

    // The third click has no effect; the label PanelTT22 then reads McLaren and team 1 is
    // selected.
    auto* up = widget<QToolButton>("UpDown2Up");
    up->click();
    up->click();
    up->click(); // stays within 0..2
    EXPECT_EQ(ed.store.position("UpDown2"), 2);
    EXPECT_EQ(widget<QLabel>("PanelTT22")->text(), "McLaren");
    EXPECT_EQ(ed.state.SelectedTeam, 1);
    // UpDown12 changes PanelCG0 to 7 and leaves the selected team at 1.
    widget<QToolButton>("UpDown12Up")->click();
    EXPECT_EQ(widget<QLabel>("PanelCG0")->text(), "7");
    EXPECT_EQ(ed.state.SelectedTeam, 1);

    window->onglets()->setCurrentIndex(0);
    // On page 0 the Switch button relabels itself "Front Cam" and sets quick-camera button 13.
    widget<QPushButton>("Switch")->click();
    EXPECT_EQ(widget<QPushButton>("Switch")->text(), "Front Cam");
    EXPECT_EQ(ed.state.quickCamButton, 13);
}

} // namespace
} // namespace vt
