#pragma once
// The command panel (Import All, Apply All, the status line and the
// quick-camera bar) and the main menu with its icons.
#include "veltrano/ui/PageBuilder.h"

#include <array>

class QMenuBar;
class QPushButton;

namespace vt {

struct QuickCamBar {
    std::array<QPushButton*, 15> buttons{};
    // Captions of the current button in the button-text colour, the others
    // in the button-shadow colour.
    void highlight(int current);
};

QWidget* buildCommandPanel(PageBuilder& pb, QWidget* parent, QuickCamBar& bar);
void buildMainMenu(QMenuBar* menu, StoreBinder& b);
// One of the ten 18 x 18 menu pictures, in the order of the menu items.
QIcon menuIcon(int index);

} // namespace vt
