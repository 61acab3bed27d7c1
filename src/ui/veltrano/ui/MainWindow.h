#pragma once
// The main window TForm1: a view over the editor's store.
#include "veltrano/core/Platform.h"

#include <QMainWindow>

namespace vt {

class Editor;

class MainWindow : public QMainWindow, public ViewHost {
    Q_OBJECT
public:
    explicit MainWindow(Editor& ed, QWidget* parent = nullptr);
    ~MainWindow() override;

    void requestRedraw() override;
    void showWindow(const std::string& className) override;
    void hideWindow(const std::string& className) override;
    void closeMainWindow() override;
    void layoutChanged() override;
    void terminate() override;
    bool terminated() const { return terminated_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Editor& ed_;
    bool terminated_ = false;
};

} // namespace vt
