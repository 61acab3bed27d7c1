#pragma once
// Builds the bound controls of the window's pages at fixed pixel positions
// inside their groups, each named after its store key.
#include "veltrano/ui/FieldWidgets.h"

#include <QString>

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace vt {

// The event sets of the numeric fields.
FieldEvents cameraFieldEvents();
FieldEvents detailFieldEvents();
FieldEvents cockpitFieldEvents();
FieldEvents wheelFieldEvents();
FieldEvents teamPositionFieldEvents();

class PageBuilder {
public:
    explicit PageBuilder(StoreBinder& binder) : b(binder) {}
    StoreBinder& b;

    QGroupBox* group(QWidget* parent, const QString& title, int x, int y, int w, int h);
    // A plain caption (column heading, words of a sentence).
    QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h,
                  Qt::Alignment align = Qt::AlignCenter);
    // A caption panel bound to a key; with a click handler it is a row or
    // team label painted in the label colours.
    CaptionPanel* panel(QWidget* parent, const std::string& key, int x, int y, int w, int h,
                        const std::string& click = {}, bool labelColours = false);
    FieldEdit* field(QWidget* parent, const std::string& key, int x, int y, int w, int h, FieldEvents events = {},
                     bool rightAligned = false);
    ColourSwatch* swatch(QWidget* parent, const std::string& key, int x, int y, int w, int h);
    UpDownButtons* updown(QWidget* parent, const std::string& key, const std::string& click, int x, int y, int w, int h);
    // A push button running its handler; its caption follows the store when
    // the button's name is a key.
    QPushButton* button(QWidget* parent, const std::string& name, const QString& caption, const std::string& command,
                        int x, int y, int w, int h);
    // A drop-down list without free text of an index key.
    QComboBox* combo(QWidget* parent, const std::string& key, int x, int y, int w, int h, int visibleItems = 11);
    QCheckBox* check(QWidget* parent, const std::string& key, const QString& caption, int x, int y, int w, int h);
    // A radio group whose buttons are the key's items.
    QGroupBox* radioGroup(QWidget* parent, const std::string& key, const QString& title, int x, int y, int w, int h);
    // A picture key shown stretched to its frame.
    QLabel* picture(QWidget* parent, const std::string& key, int x, int y, int w, int h);
    // A list of an index key whose items are split into columns at ";";
    // columns from rightAlignedFrom on are right-aligned (-1: none).
    QTreeWidget* columnList(QWidget* parent, const std::string& key, const QStringList& headings,
                            const QList<int>& widths, int x, int y, int w, int h, int rightAlignedFrom = -1);
};

} // namespace vt
