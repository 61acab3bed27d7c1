#pragma once
// The main window TForm1: the page control with its seven pages, the command
// panel, the preview panel and the main menu, all of it a view over the
// editor's store. It is also the editor's ViewHost: it follows the layout
// state (FormResize, FSData, OngletsChange), shows the three small windows
// and repaints the preview on request.
#include "veltrano/core/Platform.h"
#include "veltrano/ui/CommandPanel.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QTabWidget;

namespace vt {

class Editor;
class StoreBinder;
class CreditsDialog;
class SaveSelectionDialog;
class MissingTexturesWindow;

class MainWindow : public QMainWindow, public ViewHost {
    Q_OBJECT
public:
    explicit MainWindow(Editor& ed, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ViewHost.
    void requestRedraw() override;
    void showWindow(const std::string& className) override;
    void hideWindow(const std::string& className) override;
    void closeMainWindow() override;
    void layoutChanged() override;
    void terminate() override;
    void showField(const std::string& key, bool problem = true) override;

    // The window's place, size and page as the settings (section
    // "Veltrano") kept them when it last closed.
    void restoreWindowState();
    void saveWindowState();
    // Before a command that would lose unapplied changes (Import All, the
    // path changes, Quit): asks "Apply All / Discard / Cancel" when values
    // are pending; true when the command may go on.
    bool confirmLosingChanges(const std::string& command);
    // The title: "Veltrano 3.1", with " *" while values are pending.
    void updateTitle();
    bool terminated() const { return terminated_; }

    // Where the mouse handlers of the fields find the pointer position (the
    // dialogs the rules ask); set by the program and by tests.
    void setPointerHook(std::function<void(std::optional<Point>)> hook);

    QTabWidget* onglets() const { return onglets_; }
    QWidget* commandPanel() const { return commandPanel_; }
    QWidget* previewPanel() const { return panelGL_; }
    QWidget* glView() const { return glView_; }
    CreditsDialog* credits() const { return credits_; }
    SaveSelectionDialog* saveSelection() const { return saveSelection_; }
    MissingTexturesWindow* missingTextures() const { return missingTextures_; }
    StoreBinder& binder() { return *binder_; }
    const QuickCamBar& quickCamBar() const { return quickCams_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Another window taking the mouse and keys (a modal box, another program)
    // ends the drag running, whose release it will receive instead.
    bool event(QEvent* e) override;

private:
    void buildPages();
    QWidget* buildPreviewPanel(QWidget* parent);

    Editor& ed_;
    StoreBinder* binder_;
    QTabWidget* onglets_ = nullptr;
    QWidget* commandPanel_ = nullptr;
    QWidget* panelGL_ = nullptr;
    QWidget* glView_ = nullptr;
    QuickCamBar quickCams_;
    CreditsDialog* credits_ = nullptr;
    SaveSelectionDialog* saveSelection_ = nullptr;
    MissingTexturesWindow* missingTextures_ = nullptr;
    class PendingChangesWindow* pendingChanges_ = nullptr;
public:
    class PendingChangesWindow* pendingChanges() const { return pendingChanges_; }
private:
    bool terminated_ = false;
    bool centred_ = false;
    bool applyingLayout_ = false;
    bool titleQueued_ = false;
    int titleListener_ = 0;
};

// The window's font: the desktop's, at most kLargestWindowFontPixels high.
inline constexpr int kLargestWindowFontPixels = 11;
QFont windowFont();

} // namespace vt
