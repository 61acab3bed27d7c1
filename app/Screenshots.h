#pragma once
// Saves pictures of the window for a look at it: every visible page, the
// wide Drivers page, the credits dialog, the save selection and the
// missing-textures window, and the Help menu's windows, as PNG files in a
// folder.
#include <QString>

class QWidget;

namespace vt {

class Editor;
class MainWindow;

// Returns false when a picture could not be written.
bool takeScreenshots(Editor& ed, MainWindow& window, const QString& folder);
// Shows one window, saves its picture as folder/name.png and hides it again.
bool saveScreenshot(QWidget* w, const QString& folder, const QString& name);

} // namespace vt
