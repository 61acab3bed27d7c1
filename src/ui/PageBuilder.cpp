/*
 * Creates the widgets of the editor's pages at fixed coordinates and ties store-backed ones to a
 * store key through the StoreBinder b. For each such widget, b.bind registers a refresh callback
 * that reads the store whenever a Field of that key changes. The widget's user signal is connected
 * to b.edit, which wraps the store change in a step named by changeStepName(key), or to b.run for
 * buttons. The callbacks capture b by reference, so the binder has to outlive every widget built
 * here. The FieldEvents helpers give the four command names a FieldEdit raises for its events.
 */
#include "veltrano/ui/ToolTips.h"
#include "veltrano/ui/PageBuilder.h"
#include "veltrano/core/StepNames.h"

#include "veltrano/core/Editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace vt {

// The sets differ only in their names: the wheel set leaves the first name empty, and the detail
// set leaves the last two empty.
FieldEvents cameraFieldEvents() { return FieldEvents{"change2", "Clicdown", "Move", "Clicup"}; }
FieldEvents detailFieldEvents() { return FieldEvents{"Change", "Clicdown", {}, {}}; }
FieldEvents cockpitFieldEvents() { return FieldEvents{"ChangeSW", "ClicdownSW", "MoveSW", "ClicupSW"}; }
FieldEvents wheelFieldEvents() { return FieldEvents{{}, "ClicdownTP", "MoveTP", "ClicupTP"}; }
FieldEvents teamPositionFieldEvents() { return FieldEvents{"LMDChangeHelmet", "ClicdownTP", "MoveTP", "ClicupTP"}; }

QGroupBox* PageBuilder::group(QWidget* parent, const QString& title, int x, int y, int w, int h) {
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(x, y, w, h);
    return g;
}

QLabel* PageBuilder::label(QWidget* parent, const QString& text, int x, int y, int w, int h, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    // AlignVCenter is always added, so a caller passing only a horizontal alignment still gets
    // vertically centred text.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

CaptionPanel* PageBuilder::panel(QWidget* parent, const std::string& key, int x, int y, int w, int h,
                                 const std::string& click, bool labelColours) {
    auto* p = new CaptionPanel(b, key, {}, parent);
    p->setGeometry(x, y, w, h);
    p->setAlignment(Qt::AlignCenter);
    if (!click.empty()) p->setClickCommand(click);
    // Tooltips are picked by click command, not by key, so every panel sharing a command gets the
    // same hint; the Positions page gives all eleven team panels "Panel115Click".
    if (click == "Panel115Click") p->setToolTip(teamLabelToolTip());
    if (click == "Panel25Click") p->setToolTip(QStringLiteral("click: select the camera"));
    if (labelColours) {
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setLabelColours(true);
    }
    return p;
}

FieldEdit* PageBuilder::field(QWidget* parent, const std::string& key, int x, int y, int w, int h, FieldEvents events,
                              bool rightAligned) {
    auto* f = new FieldEdit(b, key, std::move(events), parent);
    f->setGeometry(x, y, w, h);
    if (rightAligned) f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

ColourSwatch* PageBuilder::swatch(QWidget* parent, const std::string& key, int x, int y, int w, int h) {
    auto* s = new ColourSwatch(b, key, parent);
    s->setGeometry(x, y, w, h);
    s->setToolTip(swatchToolTip());
    return s;
}

UpDownButtons* PageBuilder::updown(QWidget* parent, const std::string& key, const std::string& click, int x, int y, int w,
                                   int h) {
    auto* u = new UpDownButtons(b, key, click, parent);
    u->setGeometry(x, y, w, h);
    return u;
}

QPushButton* PageBuilder::button(QWidget* parent, const std::string& name, const QString& caption,
                                 const std::string& command, int x, int y, int w, int h) {
    auto* btn = new QPushButton(caption, parent);
    btn->setObjectName(QString::fromStdString(name));
    btn->setGeometry(x, y, w, h);
    btn->setToolTip(buttonToolTip(command));
    // Only names already in the store whose entry is a Caption get a binding; on each refresh it
    // re-reads the caption by name, while other buttons keep their fixed caption.
    if (b.has(name) && b.ed.store.entry(name).kind == Kind::Caption)
        b.bind(name, btn, [&b = b, btn, name](Field) { btn->setText(QString::fromStdString(b.ed.store.caption(name))); });
    // The command and the button's name are copied into the lambda, and each click passes both to
    // b.run.
    QObject::connect(btn, &QPushButton::clicked, btn, [&b = b, command, name] { b.run(command, name); });
    return btn;
}

QComboBox* PageBuilder::combo(QWidget* parent, const std::string& key, int x, int y, int w, int h, int visibleItems) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromStdString(key));
    c->setGeometry(x, y, w, h);
    c->setEditable(false);
    c->setMaxVisibleItems(visibleItems);
    // A Text or Items change rebuilds the list from the store. Clearing it sets the current index
    // to -1, so the comparison below then restores the store's index; any other change only moves
    // the selection, and only when it differs.
    b.bind(key, c, [&b = b, c, key](Field f) {
        auto& s = b.ed.store;
        if (f == Field::Text || f == Field::Items) {
            c->clear();
            for (auto& item : s.items(key)) c->addItem(QString::fromStdString(item));
        }
        if (c->currentIndex() != s.index(key)) c->setCurrentIndex(s.index(key));
    });
    // activated is raised only by the user, not by the binding's setCurrentIndex, so refreshes
    // never turn into edits.
    QObject::connect(c, &QComboBox::activated, c, [&b = b, key](int i) { b.edit(changeStepName(key), "", [&] { b.ed.store.setIndex(key, i); }); });
    return c;
}

QCheckBox* PageBuilder::check(QWidget* parent, const std::string& key, const QString& caption, int x, int y, int w, int h) {
    auto* cb = new QCheckBox(caption, parent);
    cb->setObjectName(QString::fromStdString(key));
    cb->setGeometry(x, y, w, h);
    b.bind(key, cb, [&b = b, cb, key](Field) { cb->setChecked(b.ed.store.checked(key)); });
    // clicked, unlike toggled, is not raised by setChecked in the binding, which keeps store
    // refreshes from looping back as edits.
    QObject::connect(cb, &QCheckBox::clicked, cb, [&b = b, key](bool on) { b.edit(changeStepName(key), "", [&] { b.ed.store.setChecked(key, on); }); });
    return cb;
}

QGroupBox* PageBuilder::radioGroup(QWidget* parent, const std::string& key, const QString& title, int x, int y, int w,
                                   int h) {
    auto* g = group(parent, title, x, y, w, h);
    g->setObjectName(QString::fromStdString(key));
    auto* buttons = new QButtonGroup(g);
    // Items are read once here, so later Items changes do not add or remove buttons; only the
    // checked index follows the store. A key missing from the store gives an empty group.
    const auto& items = b.has(key) ? b.ed.store.items(key) : std::vector<std::string>{};
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        auto* r = new QRadioButton(QString::fromStdString(items[i]), g);
        // Buttons sit 18 pixels apart, starting 16 pixels down to clear the title; item 2 is
        // placed at y = 52.
        r->setGeometry(8, 16 + 18 * i, w - 16, 17);
        buttons->addButton(r, i);
    }
    b.bind(key, g, [&b = b, buttons, key](Field) {
        int i = b.ed.store.index(key);
        // An index with no button, such as -1, returns null and leaves the current check as it is.
        if (auto* r = buttons->button(i)) r->setChecked(true);
    });
    QObject::connect(buttons, &QButtonGroup::idClicked, g, [&b = b, key](int i) { b.edit(changeStepName(key), "", [&] { b.ed.store.setIndex(key, i); }); });
    return g;
}

QLabel* PageBuilder::picture(QWidget* parent, const std::string& key, int x, int y, int w, int h) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromStdString(key));
    l->setGeometry(x, y, w, h);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setScaledContents(true);
    b.bind(key, l, [&b = b, l, key](Field) {
        auto pic = b.ed.store.picture(key);
        // The pixmap is cleared for a missing picture, a non-positive size, or too few bytes; a 4
        // by 2 picture needs at least 24 bytes of rgb.
        if (!pic || pic->width <= 0 || pic->height <= 0 ||
            pic->rgb.size() < static_cast<std::size_t>(pic->width) * pic->height * 3) {
            l->setPixmap(QPixmap());
            return;
        }
        // The QImage only wraps the store's buffer with a stride of width * 3; copy() detaches it
        // so the pixmap keeps no pointer into the store.
        QImage img(pic->rgb.data(), pic->width, pic->height, pic->width * 3, QImage::Format_RGB888);
        l->setPixmap(QPixmap::fromImage(img.copy()));
    });
    return l;
}

QTreeWidget* PageBuilder::columnList(QWidget* parent, const std::string& key, const QStringList& headings,
                                     const QList<int>& widths, int x, int y, int w, int h,
                                     int rightAlignedFrom) {
    auto* t = new QTreeWidget(parent);
    t->setObjectName(QString::fromStdString(key));
    t->setGeometry(x, y, w, h);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setHeaderLabels(headings);
    for (int i = 0; i < widths.size(); ++i) t->setColumnWidth(i, widths[i]);
    // Columns from rightAlignedFrom to the last heading are right-aligned, and a negative value
    // aligns none; with 3 headings and 1, columns 1 and 2 are right-aligned.
    for (int c = rightAlignedFrom; c >= 0 && c < headings.size(); ++c)
        t->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    b.bind(key, t, [&b = b, t, key, n = headings.size(), rightAlignedFrom](Field f) {
        if (f != Field::Text && f != Field::Items) return;
        t->clear();
        for (auto& item : b.ed.store.items(key)) {
            // Each item is split on ';'. Parts beyond the heading count are dropped by mid(0, n),
            // and missing parts leave the trailing columns empty.
            QStringList cols = QString::fromStdString(item).split(';');
            auto* row = new QTreeWidgetItem(cols.mid(0, n));
            for (int c = rightAlignedFrom; c >= 0 && c < n; ++c) row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            t->addTopLevelItem(row);
        }
    });
    return t;
}

} // namespace vt
