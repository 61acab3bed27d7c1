#include "veltrano/ui/FieldWidgets.h"
#include "veltrano/core/StepNames.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/tools/FieldEditing.h"
#include "veltrano/tools/NumberFields.h"

#include "veltrano/ui/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace vt {

// Labels in the button colour, the selected one in the selection colour:
// both from the palette, so that they follow a light or dark desktop.
QColor labelNormalColour(const QPalette& p) { return p.color(QPalette::Button); }
QColor labelHighlightColour(const QPalette& p) { return p.color(QPalette::Highlight); }

// Marked text in the mark's red, other text as the palette has it.
static void setTextColour(QWidget* w, bool red) {
    const QPalette app = QApplication::palette(w);
    QPalette p = w->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText})
        p.setColor(QPalette::Active, role, red ? markColour(app) : app.color(QPalette::Active, role));
    for (auto role : {QPalette::Text, QPalette::WindowText})
        p.setColor(QPalette::Inactive, role, red ? markColour(app) : app.color(QPalette::Inactive, role));
    w->setPalette(p);
}

FieldEdit::FieldEdit(StoreBinder& b, const std::string& key, FieldEvents events, QWidget* parent)
    : QLineEdit(parent), b_(b), key_(key), events_(std::move(events)) {
    setObjectName(QString::fromStdString(key));
    number_ = numberKind(key) != NumberKind::None;
    if (b_.has(key)) {
        int max = b_.ed.store.entry(key).maxLength;
        if (max > 0) setMaxLength(max);
    }
    b_.bind(key, this, [this](Field f) { refresh(f); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        std::string text = t.toStdString();
        if (number_) {
            // Typed letters never get here; pasted or dropped ones are left
            // out as they would have been typed.
            std::string kept = fieldText(b_.ed, text);
            if (kept != text) {
                // The cursor keeps its distance from the end (every kept
                // character is one letter).
                const qsizetype left = t.size() - cursorPosition();
                text = kept;
                setText(QString::fromStdString(text));
                setCursorPosition(static_cast<int>(std::max<qsizetype>(0, static_cast<qsizetype>(text.size()) - left)));
            }
        }
        clearProblem();
        b_.edit(typingStepName(key_), "type:" + key_, [&] {
            Editor& ed = b_.ed;
            try {
                ed.store.setText(key_, text);
            } catch (const ConversionError& e) {
                // A number being typed may be half written ("-", "1-"): its
                // rule's complaint goes to the status line, not into a box
                // that would take the next key. What uses the value later
                // (Apply All, a drag) still stops on it.
                if (ed.state.LiveUpdates <= 0) ed.state.LiveUpdates = 1;
                noted_ = e.what();
                ed.setStatus(noted_);
                return;
            }
            // The next keystroke that converts takes the note away.
            if (!noted_.empty() && ed.status() == noted_) ed.setStatus("");
            noted_.clear();
        });
    });
}

static bool isUndoOrRedoKey(const QKeyEvent* k) {
    if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) return true;
    const auto combo = k->keyCombination();
    const auto mods = combo.keyboardModifiers() & ~Qt::KeypadModifier;
    return (combo.key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) ||
           (combo.key() == Qt::Key_Y && mods == Qt::ControlModifier) ||
           (combo.key() == Qt::Key_Z && mods == Qt::ControlModifier);
}

bool FieldEdit::event(QEvent* e) {
    // Left unaccepted, the shortcut goes to the window's Undo and Redo.
    if (e->type() == QEvent::ShortcutOverride && isUndoOrRedoKey(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::KeyPress && isUndoOrRedoKey(static_cast<QKeyEvent*>(e))) {
        // No window shortcut took it (a field outside the main window):
        // the field's own text history is not used either.
        e->ignore();
        return true;
    }
    return QLineEdit::event(e);
}

void FieldEdit::showProblem() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
    problem_ = true;
    QPalette p = palette();
    p.setColor(QPalette::Base, problemTint(QApplication::palette(this)));
    setPalette(p);
}

void FieldEdit::clearProblem() {
    if (!problem_) return;
    problem_ = false;
    QPalette p = palette();
    p.setColor(QPalette::Base, QApplication::palette(this).color(QPalette::Base));
    setPalette(p);
}

void FieldEdit::refresh(Field f) {
    auto& s = b_.ed.store;
    if (f == Field::Text || f == Field::Caption) {
        // Whatever made the value valid again (Undo, Import All, Restore, a
        // default) ends the mark of its failure.
        if (problem_ && validFieldText(key_, s.text(key_))) clearProblem();
        QString t = QString::fromStdString(s.text(key_));
        if (t != text()) {
            int pos = cursorPosition();
            setText(t);
            // A text longer than the field shows its beginning, unless it is being edited.
            setCursorPosition(hasFocus() ? std::min<int>(pos, static_cast<int>(t.size())) : 0);
        }
    }
    if (f == Field::Text || f == Field::Marked) setTextColour(this, s.marked(key_));
}

void FieldEdit::keyPressEvent(QKeyEvent* e) {
    // A drag still open while no button is held lost its release: what is
    // typed now is a step of its own.
    if (QGuiApplication::mouseButtons() == Qt::NoButton && b_.ed.history.recording()) b_.ed.history.interrupt();
    if (number_ && e->text().size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar c = e->text().at(0);
        if (c.unicode() >= 32 || c.unicode() == 8) {
            char ch = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
            if (!fieldKey(b_.ed, ch)) {
                e->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void FieldEdit::mousePressEvent(QMouseEvent* e) {
    // The press handler runs first: it records the field whose change and
    // click handlers then select its camera.
    if (e->button() == Qt::LeftButton) {
        // Press, moves and release are one step: "drag of <field>". A drag
        // of this field still open lost its release; the history ends it.
        drag_ = b_.beginDrag(dragStepName(key_));
        if (!events_.down.empty()) b_.runAt(events_.down, key_, e->globalPosition().toPoint());
        // A message during the press took the release with it: no click follows.
        pressed_ = b_.dragOpen(drag_);
    }
    QLineEdit::mousePressEvent(e);
}

void FieldEdit::mouseMoveEvent(QMouseEvent* e) {
    if ((e->buttons() & Qt::LeftButton) && !events_.move.empty()) {
        // Only within the drag: after a message ended it, moves change nothing.
        if (b_.dragOpen(drag_)) b_.runAt(events_.move, key_, e->globalPosition().toPoint());
        return; // a drag changes the value; it selects no text
    }
    QLineEdit::mouseMoveEvent(e);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    bool wasPressed = std::exchange(pressed_, false);
    if (wasPressed && b_.dragOpen(drag_) && !events_.click.empty() && rect().contains(e->position().toPoint()) &&
        isEnabled())
        b_.run(events_.click, key_);
    // The rules' drag ends in every case, also after the step has ended.
    if (!events_.up.empty()) b_.runAt(events_.up, key_, e->globalPosition().toPoint());
    b_.endDrag(std::exchange(drag_, 0));
}

void FieldEdit::focusOutEvent(QFocusEvent* e) {
    // Typing in this field again later is a new step.
    b_.ed.history.breakMerge();
    QLineEdit::focusOutEvent(e);
}

CaptionPanel::CaptionPanel(StoreBinder& b, const std::string& key, const QString& fixedText, QWidget* parent)
    : QLabel(fixedText, parent), b_(b), key_(key) {
    if (!key.empty()) {
        setObjectName(QString::fromStdString(key));
        b_.bind(key, this, [this](Field f) { refresh(f); });
    }
}

void CaptionPanel::refresh(Field f) {
    auto& s = b_.ed.store;
    if (f == Field::Text || f == Field::Caption) setText(QString::fromStdString(s.text(key_)));
    if (f == Field::Text || f == Field::Highlighted || f == Field::Marked) {
        highlighted_ = s.highlighted(key_);
        marked_ = s.marked(key_);
        applyColours();
    }
}

void CaptionPanel::applyColours() {
    const QPalette app = QApplication::palette(this);
    QPalette p = palette();
    QColor text = app.color(QPalette::WindowText);
    if (labelColours_) {
        setAutoFillBackground(true);
        p.setColor(QPalette::Window, highlighted_ ? labelHighlightColour(app) : labelNormalColour(app));
        text = app.color(highlighted_ ? QPalette::HighlightedText : QPalette::ButtonText);
    }
    p.setColor(QPalette::WindowText, marked_ ? markColour(app) : text);
    setPalette(p);
}

void CaptionPanel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && !click_.empty() && rect().contains(e->position().toPoint()))
        b_.run(click_, key_);
}

ColourSwatch::ColourSwatch(StoreBinder& b, const std::string& key, QWidget* parent) : QFrame(parent), b_(b), key_(key) {
    setObjectName(QString::fromStdString(key));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    b_.bind(key, this, [this](Field) { update(); });
}

void ColourSwatch::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    std::uint32_t c = b_.has(key_) ? b_.ed.store.colour(key_) : kFaceColour;
    p.fillRect(contentsRect(), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* e) {
    QFrame::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        b_.run("LMDColor0Change", key_);
}

void ColourSwatch::mouseDoubleClickEvent(QMouseEvent* e) {
    QFrame::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled()) b_.run("EditColor", key_);
}

UpDownButtons::UpDownButtons(StoreBinder& b, const std::string& key, const std::string& click, QWidget* parent)
    : QWidget(parent), b_(b), key_(key), click_(click) {
    setObjectName(QString::fromStdString(key));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (int d : {+1, -1}) {
        auto* btn = new QToolButton(this);
        btn->setArrowType(d > 0 ? Qt::UpArrow : Qt::DownArrow);
        btn->setObjectName(QString::fromStdString(key) + (d > 0 ? "Up" : "Down"));
        btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        btn->setIconSize(QSize(6, 6));
        btn->setAutoRaise(false);
        lay->addWidget(btn);
        connect(btn, &QToolButton::clicked, this, [this, d] { step(d); });
    }
    b_.bind(key, this, [](Field) {});
}

void UpDownButtons::step(int delta) {
    if (!b_.has(key_)) return;
    // The new position and its click handler are one step.
    b_.edit(changeStepName(key_), "", [&] {
        b_.ed.store.setPosition(key_, b_.ed.store.position(key_) + delta);
        b_.run(click_, key_);
    });
}

} // namespace vt
