#pragma once
// The Help menu's windows: the manual page veltrano(1) and the list of the
// window's keyboard shortcuts. Both work without a network.
#include <QDialog>
#include <QString>

class QMenuBar;

namespace vt {

// The manual page beside the program: installed (../share/man/man1/
// veltrano.1.gz) or in the build tree (../share/man/veltrano.1); empty
// when neither is there.
QString manualPagePath(const QString& programFolder);
// The page as text, as man(1) formats it; when man cannot run, a line that
// says where the page is (or that it is missing).
QString manualText(const QString& pagePath);

// A window with the manual's text.
class ManualDialog : public QDialog {
    Q_OBJECT
public:
    explicit ManualDialog(const QString& text, QWidget* parent = nullptr);
};

// A window listing every command of `window` that has a keyboard shortcut,
// with its keys, as the menus and the window have them now.
class ShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsDialog(QWidget* window, QWidget* parent = nullptr);
};

// Adds the Help menu (Manual, Keyboard Shortcuts) to the window's menu bar.
void buildHelpMenu(QMenuBar* bar, QWidget* window);

} // namespace vt
