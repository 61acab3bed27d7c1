#include "veltrano/ui/MainWindow.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"

#include <QCloseEvent>

namespace vt {

MainWindow::MainWindow(Editor& ed, QWidget* parent) : QMainWindow(parent), ed_(ed) {
    setWindowTitle(QStringLiteral("Veltrano 3.1"));
    resize(780, 560);
    setMinimumSize(780, 560);
    ed_.view = this;
}

MainWindow::~MainWindow() {
    if (ed_.view == this) ed_.view = nullptr;
}

void MainWindow::requestRedraw() {}
void MainWindow::showWindow(const std::string&) {}
void MainWindow::hideWindow(const std::string&) {}
void MainWindow::closeMainWindow() { close(); }
void MainWindow::layoutChanged() {}
void MainWindow::terminate() { terminated_ = true; }

void MainWindow::closeEvent(QCloseEvent* e) {
    formClose(ed_);
    e->accept();
}

} // namespace vt
