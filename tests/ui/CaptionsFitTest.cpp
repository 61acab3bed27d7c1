// The pages place their controls at fixed places: at every font size the
// window may take (the desktop's, up to its largest), every caption fits its
// control, so that nothing is cut.
#include "UiTestSupport.h"

#include "veltrano/ui/CreditsDialog.h"
#include "veltrano/ui/MissingTexturesWindow.h"
#include "veltrano/ui/SaveSelectionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace vt {
namespace {

// Removes each '&' that is not followed by another '&', so mnemonic markers drop out and a doubled
// ampersand leaves one shown: "&Save" gives "Save", "A && B" gives "A & B".
QString shown(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// Returns the pixel width of the longest line. An empty text splits into one empty line and gives
// 0.
int widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// The controls of one window whose caption does not fit, with what they need.
QStringList cutCaptions(QWidget* top) {
    QStringList cut;
    // Adds a line only when the need is strictly greater than the room, so a caption that exactly
    // fills its control passes.
    auto report = [&](QWidget* w, const QString& text, int need, int have, const char* what) {
        if (need > have)
            cut << QStringLiteral("%1 \"%2\": %3 needs %4, has %5")
                       .arg(w->objectName(), text, QLatin1String(what))
                       .arg(need)
                       .arg(have);
    };
    // findChildren searches the whole tree. isVisibleTo(top) keeps only the controls that would
    // show with top, so controls hidden within a page are not measured.
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top)) continue;
        const QFontMetrics fm = w->fontMetrics();
        QStyle* st = w->style();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Word-wrapped and rich-text labels are skipped, because their lines are not fixed by
            // the '\n' count used below.
            if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText) continue;
            // One more line than there are line breaks: "a\nb" is 2 lines and needs twice the font
            // height.
            const int lines = static_cast<int>(l->text().count('\n')) + 1;
            // A negative indent counts as no indent.
            const int indent = l->indent() > 0 ? l->indent() : 0;
            report(l, l->text(), widest(fm, l->text()) + indent, l->contentsRect().width(), "width");
            report(l, l->text(), fm.height() * lines, l->contentsRect().height(), "height");
        } else if (auto* c = qobject_cast<QCheckBox*>(w); c && !c->text().isEmpty()) {
            // A check box needs the indicator and the spacing before its caption, plus the caption
            // itself.
            const int box = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                            st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            report(c, c->text(), box + fm.horizontalAdvance(shown(c->text())), c->width(), "width");
            report(c, c->text(), fm.height(), c->height(), "height");
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            const int box = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                            st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
            report(r, r->text(), box + fm.horizontalAdvance(shown(r->text())), r->width(), "width");
            report(r, r->text(), fm.height(), r->height(), "height");
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty()) continue;
            // The text within the button's frame (two pixels on each side).
            report(b, b->text(), fm.horizontalAdvance(shown(b->text())) + 4, b->width(), "width");
            // Height is the font height plus a pixel above and below.
            report(b, b->text(), fm.height() + 2, b->height(), "height");
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // Only the title's width is checked for a group box.
            if (!g->title().isEmpty()) report(g, g->title(), fm.horizontalAdvance(shown(g->title())) + 16, g->width(), "width");
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Line edits and combo boxes have no caption. They are named by object name, and only
            // their height is checked.
            report(e, e->objectName(), fm.height() + 2, e->height(), "height");
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            report(cb, cb->objectName(), fm.height() + 2, cb->height(), "height");
        }
    }
    return cut;
}

TEST(CaptionsFit, AtEveryWindowFontSize) {
    // The application font is put back at the end, so later tests in the same process start from
    // it.
    const QFont original = QApplication::font();
    for (int px : {9, 10, kLargestWindowFontPixels}) {
        SCOPED_TRACE(px);
        QFont f = original;
        f.setPixelSize(px);
        QApplication::setFont(f);
        // Checks that the window font really took this size before measuring anything at it.
        ASSERT_EQ(QFontInfo(windowFont()).pixelSize(), px);
        {
            // The fixture lives in its own block, so each font size builds a fresh window and
            // destroys it before the next.
            test::WindowFixture fixture(true);
            MainWindow& w = *fixture.window;
            // Every page (the hidden Details page is never shown), and the
            // Drivers page with the performance calculator.
            QTabWidget* tabs = w.onglets();
            for (int i = 0; i < tabs->count(); ++i) {
                // Tabs hidden from the bar are skipped.
                if (!tabs->isTabVisible(i)) continue;
                tabs->setCurrentIndex(i);
                // Lets the page lay out at the new font before its geometry is read.
                QApplication::processEvents();
                // Joining the reports makes one failure list every cut caption on the page.
                EXPECT_EQ(cutCaptions(tabs->widget(i)).join('\n').toStdString(), "") << tabs->tabText(i).toStdString();
            }
            // All the page tabs are in view, none behind scroll buttons.
            EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());
            EXPECT_EQ(cutCaptions(w.commandPanel()).join('\n').toStdString(), "");
            for (QWidget* d : std::initializer_list<QWidget*>{w.credits(), w.saveSelection(), w.missingTextures()}) {
                // Each dialog is shown so its layout is applied, measured, then hidden again.
                d->show();
                QApplication::processEvents();
                EXPECT_EQ(cutCaptions(d).join('\n').toStdString(), "") << d->objectName().toStdString();
                d->hide();
            }
        }
    }
    QApplication::setFont(original);
}

TEST(CaptionsFit, LargerDesktopFontsStopAtTheLargestSize) {
    const QFont original = QApplication::font();
    QFont big = original;
    // A desktop font larger than the largest window size must be clamped to that largest size.
    big.setPixelSize(kLargestWindowFontPixels + 7);
    big.setFamily(QStringLiteral("DejaVu Serif"));
    QApplication::setFont(big);
    EXPECT_EQ(QFontInfo(windowFont()).pixelSize(), kLargestWindowFontPixels);
    EXPECT_EQ(windowFont().family(), big.family()) << "the desktop's face is kept";
    QFont small = original;
    small.setPixelSize(9);
    // A size below the largest must pass through unchanged.
    QApplication::setFont(small);
    EXPECT_EQ(QFontInfo(windowFont()).pixelSize(), 9) << "a smaller desktop font is kept as it is";
    QApplication::setFont(original);
}

} // namespace
} // namespace vt
