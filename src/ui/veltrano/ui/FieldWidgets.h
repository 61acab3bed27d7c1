#pragma once
// The widgets that show store keys: edit fields, caption panels, colour
// swatches and up-down buttons. Each takes its key as object name, follows
// the key's notifications through the StoreBinder and sends user actions to
// the store or to the key's handlers.
#include "veltrano/ui/StoreBinder.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace vt {

// The handlers of a field's mouse events (empty: none). Which keys a field
// takes follows from its key (NumberFields.h): number fields take only
// "-1234567890." and backspace.
struct FieldEvents {
    std::string click; // run on a click, after the press
    std::string down, move, up;
};

// An edit field bound to a text key: typing sets the key's text. A text
// that its rule cannot convert yet is noted on the status line; typing shows
// no message box.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    FieldEdit(StoreBinder& b, const std::string& key, FieldEvents events, QWidget* parent);
    // Shows that the field's value could not be used: focused, its text
    // selected and its background tinted until its text is valid again
    // (typed, undone, imported or restored).
    void showProblem();
    bool problemShown() const { return problem_; }

protected:
    // Undo and redo keys belong to the editor, not to the field's own text.
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void refresh(Field f);
    void clearProblem();
    StoreBinder& b_;
    std::string key_;
    FieldEvents events_;
    bool pressed_ = false;
    History::Ticket drag_ = 0; // the drag this field's press started
    bool problem_ = false;
    bool number_ = false; // a number field: letters are filtered out
    std::string noted_;   // the status note about a half-typed number
};

// A caption panel: shows a caption key (or a fixed text), red when marked,
// in the highlight colour when highlighted; a click runs its handler.
class CaptionPanel : public QLabel {
    Q_OBJECT
public:
    CaptionPanel(StoreBinder& b, const std::string& key, const QString& fixedText, QWidget* parent);
    void setClickCommand(const std::string& command) { click_ = command; setCursor(Qt::PointingHandCursor); }
    // Paints the label background: the normal or the highlight colour.
    void setLabelColours(bool on) { labelColours_ = on; applyColours(); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void refresh(Field f);
    void applyColours();
    StoreBinder& b_;
    std::string key_, click_;
    bool labelColours_ = false;
    bool highlighted_ = false, marked_ = false;
};

// A colour swatch of a colour key: click selects its team, double click
// opens the colour dialog.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    ColourSwatch(StoreBinder& b, const std::string& key, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    StoreBinder& b_;
    std::string key_;
};

// The two arrows of an up-down key: a click moves its position by one
// within its range and runs the click handler.
class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    UpDownButtons(StoreBinder& b, const std::string& key, const std::string& click, QWidget* parent);
    void step(int delta);

private:
    StoreBinder& b_;
    std::string key_, click_;
};

// The background of the row and team labels, and of the selected one.
QColor labelNormalColour(const QPalette& p = QApplication::palette());
QColor labelHighlightColour(const QPalette& p = QApplication::palette());

} // namespace vt
