// The main menu and its small pictures.
#include "veltrano/ui/CommandPanel.h"

#include "veltrano/core/Editor.h"
#include "veltrano/ui/HelpDialogs.h"
#include "veltrano/ui/StoreBinder.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>

namespace vt {

namespace {

// Folder body 13 x 10 with a 6 x 2 tab above it. The outline is the fill colour darkened by a
// factor of 1.6.
void folder(QPainter& p, QColor c) {
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    p.drawRect(1, 5, 13, 10);
    p.drawRect(1, 3, 6, 2);
}

// Disk body with a white label at the top and a dark shutter at the bottom.
void floppy(QPainter& p, QColor c) {
    p.setPen(QPen(c.darker(180), 1));
    p.setBrush(c);
    p.drawRect(2, 2, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(5, 2, 7, 5);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(5, 10, 7, 5);
}

// Three bars rising from y 17 with heights 6, 9 and 12. Drawn after a folder or disk, they sit
// over its lower right corner.
void chart(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    p.drawRect(10, 11, 2, 6);
    p.setBrush(QColor(40, 160, 40));
    p.drawRect(13, 8, 2, 9);
    p.setBrush(QColor(40, 80, 200));
    p.drawRect(16, 5, 2, 12);
}

} // namespace

// The index is the order in which buildMainMenu adds items that have an icon: 0 to 8 as labelled
// below, and 9 (About) reaches the default case. Any larger index also draws the information mark.
QIcon menuIcon(int index) {
    QPixmap pm(18, 18);
    // Transparent so the menu's own background shows around the drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Off for crisp one-pixel rectangles; only the round shapes turn it back on.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (index) {
    case 0: // Load Team File: an open folder with a car
        folder(p, QColor(240, 200, 80));
        p.setBrush(QColor(200, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawRect(8, 9, 9, 4);
        p.setBrush(Qt::black);
        p.drawEllipse(QPoint(10, 14), 2, 2);
        p.drawEllipse(QPoint(15, 14), 2, 2);
        break;
    case 1: // Save Team File
        floppy(p, QColor(60, 90, 180));
        break;
    case 2: // Load Performance File
        folder(p, QColor(240, 200, 80));
        chart(p);
        break;
    case 3: // Save Performance file
        floppy(p, QColor(60, 90, 180));
        chart(p);
        break;
    case 4: { // Quit: a red cross
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(4, 4, 14, 14);
        p.drawLine(14, 4, 4, 14);
        break;
    }
    case 5: { // Default All: a circular arrow
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(30, 130, 60), 2));
        // Angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 300,
        // leaving a 60-degree gap at the upper right for the arrowhead.
        p.drawArc(QRect(3, 3, 12, 12), 30 * 16, 300 * 16);
        p.setBrush(QColor(30, 130, 60));
        QPainterPath head;
        head.moveTo(12, 1);
        head.lineTo(17, 5);
        head.lineTo(11, 8);
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    case 6: // Change Cars wad Path: a crate
        p.setPen(QPen(QColor(110, 70, 20), 1));
        p.setBrush(QColor(190, 140, 70));
        p.drawRect(2, 4, 14, 11);
        p.drawLine(2, 9, 16, 9);
        p.drawLine(9, 4, 9, 15);
        break;
    case 7: { // Change GP4 Path: a steering wheel
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn in the menu's text colour, to show on light and dark menus.
        p.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(2, 2, 14, 14));
        p.drawLine(3, 9, 15, 9);
        p.drawLine(9, 9, 9, 16);
        break;
    }
    case 8: // Change Images Path: a picture
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(150, 200, 250));
        p.drawRect(1, 3, 15, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 150, 60));
        p.drawPolygon(QPolygon({QPoint(2, 15), QPoint(7, 8), QPoint(11, 13), QPoint(13, 10), QPoint(16, 15)}));
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPoint(12, 6), 2, 2);
        break;
    default: { // About: an information mark
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(QRect(1, 1, 16, 16));
        p.setBrush(Qt::white);
        p.drawRect(8, 7, 2, 7);
        p.drawRect(8, 4, 2, 2);
        break;
    }
    }
    return QIcon(pm);
}

namespace {
// The menus show their icons at 18 x 18, the size they are drawn at.
class MenuIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // Without this the style's own small-icon size, often 16, would scale the 18-pixel
        // pictures.
        if (metric == PM_SmallIconSize) return 18;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* menuStyle() {
    static QPointer<QStyle> style;
    // One proxy shared by all menus; setStyle does not hand it to a menu. QProxyStyle owns its
    // base, so it gets a new instance of the application style by name, not the application's own
    // style object.
    if (!style) style = new MenuIconStyle(QStyleFactory::create(QApplication::style()->name()));
    return style;
}
} // namespace

void buildMainMenu(QMenuBar* bar, StoreBinder& b) {
    // Counts only items with an icon. Adding, removing or reordering an item with an icon shifts
    // the pictures of all later ones.
    int icon = 0;
    // Captions carry their mnemonic ("&Load Team File"); the action's text
    // without the ampersand is the caption.
    auto item = [&](QMenu* m, const char* name, const char* caption, const char* handler, bool withIcon = true,
                    const char* keys = nullptr) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        // Keys are parsed from their portable text form, such as "Ctrl+Shift+S".
        if (keys) a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        if (withIcon) a->setIcon(menuIcon(icon++));
        std::string h = handler;
        // The menu is the connection's context, so the link goes with it. The binder is captured
        // by reference and must outlive the menus. The handler and item name are passed to run.
        QObject::connect(a, &QAction::triggered, m, [&b, h, n = std::string(name)] { b.run(h, n); });
    };
    auto menu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        m->setStyle(menuStyle());
        return m;
    };
    QMenu* file = menu("File1", "&File");
    // Import All and Apply All, also where the calculator covers their buttons.
    item(file, "ImportAll1", "I&mport All", "Import", false, "Ctrl+I");
    item(file, "ApplyAll1", "&Apply All", "ExportClick", false, "Ctrl+S");
    file->addSeparator()->setObjectName("N0");
    item(file, "LoadQuillonfile1", "&Load Team File", "LoadQuillonfile1Click", true, "Ctrl+O");
    item(file, "SaveQuillonfile1", "&Save Team File", "SaveQuillonfile1Click", true, "Ctrl+Shift+S");
    file->addSeparator()->setObjectName("N1");
    item(file, "LoadPerformanceFile1", "Load &Performance File", "LoadPerformanceFile1Click");
    item(file, "SavePerformancefile1", "Save P&erformance file", "SavePerformancefile1Click");
    item(file, "SavePreviewImage1", "Save Preview &Image\u2026", "SavePreviewImage1Click", false);
    item(file, "RestoreOriginals1", "&Restore Original Game Files\u2026", "RestoreOriginals1Click", false);
    file->addSeparator()->setObjectName("N3");
    item(file, "Quit1", "&Quit", "Quit1Click", true, "Ctrl+Q");
    QMenu* edit = menu("Edit1", "&Edit");
    item(edit, "DefaultAll1", "&Default All (but images)", "DefaultAll1Click");
    edit->addSeparator()->setObjectName("N4");
    item(edit, "ShowMissingTextureList1", "Show Cars Wad &Missing Textures", "ShowMissingTextureList1Click", false);
    // Undo and redo name the step they undo or redo.
    edit->addSeparator()->setObjectName("N5");
    QAction* undo = edit->addAction(QStringLiteral("&Undo"));
    undo->setObjectName("Undo1");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = edit->addAction(QStringLiteral("&Redo"));
    redo->setObjectName("Redo1");
    // Redo answers to both common key combinations.
    redo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    QObject::connect(undo, &QAction::triggered, edit, [&b] { b.run("Undo"); });
    QObject::connect(redo, &QAction::triggered, edit, [&b] { b.run("Redo"); });
    auto captions = [&b, undo, redo] {
        // Called on each history change, so enabled states and captions always follow the history.
        const History& h = b.ed.history;
        undo->setEnabled(h.canUndo());
        redo->setEnabled(h.canRedo());
        // Names from the game (team names) may hold "&": shown as written.
        auto step = [](const std::string& name) { return QString::fromStdString(name).replace('&', QStringLiteral("&&")); };
        undo->setText(h.canUndo() ? "&Undo " + step(h.undoName()) : QStringLiteral("&Undo"));
        redo->setText(h.canRedo() ? "&Redo " + step(h.redoName()) : QStringLiteral("&Redo"));
    };
    // Assignment replaces any callback set before.
    b.ed.history.onChanged = captions;
    // No change has fired yet, so the initial state is set by hand.
    captions();
    QAction* pending = edit->addAction(QStringLiteral("Show &Pending Changes"));
    pending->setObjectName("ShowPendingChanges1");
    QObject::connect(pending, &QAction::triggered, edit, [&b] { b.run("ShowPendingChanges1Click"); });
    QMenu* options = menu("Paths1", "&Options");
    item(options, "ManualCarswad1", "Change &Cars wad Path", "ManualCarswad1Click");
    item(options, "ManualGP4Path1", "Change &GP4 Path", "ManualGP4Path1Click");
    item(options, "ChangeImagesPath1", "Change &Images Path", "ChangeImagesPath1Click");
    QMenu* about = menu("About1", "&About");
    item(about, "AboutVeltrano1", "&About Veltrano...", "AboutVeltrano1Click");

    // Help: the manual and the keyboard shortcuts.
    buildHelpMenu(bar, bar->window());
}

} // namespace vt
