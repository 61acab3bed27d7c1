#include "veltrano/ui/MainWindow.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/WindowState.h"
#include "veltrano/ui/CreditsDialog.h"
#include "veltrano/ui/MissingTexturesWindow.h"
#include "veltrano/ui/Pages.h"
#include "veltrano/ui/PendingChangesWindow.h"
#include "veltrano/ui/SaveSelectionDialog.h"
#include "veltrano/ui/StoreBinder.h"

#if __has_include("veltrano/preview/TGLControl.h")
#include "veltrano/preview/TGLControl.h"
#define VELTRANO_HAS_GL_CONTROL 1
#endif

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace vt {

QFont windowFont() {
    QFont f;
    f.setFamilies({"MS Sans Serif", "Nimbus Sans", "Liberation Sans", "Arial", "DejaVu Sans"});
    f.setPixelSize(11);
    return f;
}

MainWindow::MainWindow(Editor& ed, QWidget* parent) : QMainWindow(parent), ed_(ed) {
    setObjectName("TForm1");
    // FormCreate: the application title and the first page.
    setWindowTitle(QStringLiteral("Veltrano 3.1"));
    setFont(windowFont());
    binder_ = new StoreBinder(ed_, this);
    binder_->afterCommand = [this] { quickCams_.highlight(ed_.state.quickCamButton); };

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    PageBuilder pb(*binder_);
    commandPanel_ = buildCommandPanel(pb, client, quickCams_);
    panelGL_ = buildPreviewPanel(client);
    onglets_ = new QTabWidget(client);
    onglets_->setObjectName("Onglets");
    buildPages();
    onglets_->setGeometry(0, 0, ed_.window.pageControlWidth, 500);
    onglets_->raise(); // above the command and preview panels when widened
    buildMainMenu(menuBar(), *binder_);

    credits_ = new CreditsDialog(*binder_, this);
    saveSelection_ = new SaveSelectionDialog(*binder_, this);
    missingTextures_ = new MissingTexturesWindow(*binder_, this);
    pendingChanges_ = new PendingChangesWindow(ed_, this);
    for (QWidget* w : std::initializer_list<QWidget*>{credits_, saveSelection_, missingTextures_}) w->setFont(windowFont());

    ed_.window.activePage = 0;
    ed_.view = this;
    resize(780, 560);
    setMinimumSize(780, 560);
    quickCams_.highlight(ed_.state.quickCamButton);
    connect(onglets_, &QTabWidget::currentChanged, this, [this](int page) {
        if (applyingLayout_) return;
        binder_->run("OngletsChange", std::to_string(page));
        if (!ed_.hasCommand("OngletsChange")) {
            ongletsChange(ed_.window, page, &ed_.store);
            formResize(ed_.window);
            layoutChanged();
        }
    });
}

MainWindow::~MainWindow() {
    if (ed_.view == this) ed_.view = nullptr;
    // Removing the pages while the children go must not run page rules.
    QObject::disconnect(onglets_, nullptr, this, nullptr);
    binder_->afterCommand = nullptr;
}

void MainWindow::buildPages() {
    PageBuilder pb(*binder_);
    onglets_->tabBar()->setStyleSheet("QTabBar::tab { width: 52px; height: 18px; padding: 0 2px; }");
    onglets_->addTab(buildCamerasPage(pb), "Cameras");
    onglets_->addTab(buildPositionsPage(pb), "Positions");
    onglets_->addTab(buildTeamsPage(pb), "Teams");
    onglets_->addTab(buildDriversPage(pb), "Drivers");
    onglets_->addTab(buildImagesPage(pb), "Images");
    onglets_->addTab(buildDetailsPage(pb), "Details");
    onglets_->addTab(buildCarshapesPage(pb), "Carshapes");
    const char* names[7] = {"TabCameras", "TabPositions", "TabTeams", "TabDrivers", "TabImages", "TabDetails", "TabCarshapes"};
    for (int i = 0; i < 7; ++i) onglets_->widget(i)->setObjectName(names[i]);
    onglets_->setTabVisible(5, false); // the Details page is never shown
    onglets_->setCurrentIndex(0);
}

QWidget* MainWindow::buildPreviewPanel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("PanelGL");
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    const Rect& r = ed_.window.previewPanel;
    frame->setGeometry(r.x, r.y, r.w, r.h);
#ifdef VELTRANO_HAS_GL_CONTROL
    glView_ = new TGLControl(ed_, frame);
#else
    glView_ = new QWidget(frame);
    glView_->setAutoFillBackground(true);
    QPalette p = glView_->palette();
    p.setColor(QPalette::Window, Qt::black);
    glView_->setPalette(p);
#endif
    glView_->setObjectName("GLView");
    glView_->setGeometry(1, 1, r.w - 2, r.h - 2);
    return frame;
}

void MainWindow::setPointerHook(std::function<void(std::optional<Point>)> hook) { binder_->pointerHook = std::move(hook); }

void MainWindow::requestRedraw() {
    if (glView_) glView_->update();
    quickCams_.highlight(ed_.state.quickCamButton);
}

void MainWindow::showWindow(const std::string& className) {
    QDialog* d = nullptr;
    if (className == "TForm2") d = credits_;
    else if (className == "TFormSave") d = saveSelection_;
    else if (className == "TFormMissingTex") d = missingTextures_;
    else if (className == "PendingChanges") d = pendingChanges_;
    if (!d) return;
    if (className != "TForm2" && ed_.hasCommand(className + ".FormShow") && !d->isVisible())
        ed_.runCommand(className + ".FormShow");
    if (!d->isVisible()) {
        // Centred on the screen, as the small windows open.
        if (QScreen* s = screen()) d->move(s->availableGeometry().center() - d->rect().center());
        d->show();
    }
    d->raise();
    d->activateWindow();
}

void MainWindow::hideWindow(const std::string& className) {
    if (className == "TForm2") credits_->hide();
    else if (className == "TFormSave") saveSelection_->hide();
    else if (className == "TFormMissingTex") missingTextures_->hide();
    else if (className == "PendingChanges") pendingChanges_->hide();
}

void MainWindow::closeMainWindow() { close(); }

void MainWindow::layoutChanged() {
    const WindowState& w = ed_.window;
    applyingLayout_ = true;
    if (onglets_->currentIndex() != w.activePage && w.activePage >= 0 && w.activePage < onglets_->count() &&
        w.activePage != 5)
        onglets_->setCurrentIndex(w.activePage);
    applyingLayout_ = false;
    QWidget* client = centralWidget();
    onglets_->setGeometry(0, 0, w.pageControlWidth, client->height());
    commandPanel_->setVisible(w.commandPanelVisible);
    const Rect& r = w.previewPanel;
    panelGL_->setGeometry(r.x, r.y, r.w, r.h);
    glView_->setGeometry(1, 1, w.viewportWidth, w.viewportHeight);
    onglets_->raise();
}

void MainWindow::terminate() {
    terminated_ = true;
    if (isVisible()) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    formClose(ed_);
    for (QWidget* w : std::initializer_list<QWidget*>{credits_, saveSelection_, missingTextures_}) w->hide();
    e->accept();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    ed_.window.width = width();
    ed_.window.height = height();
    if (ed_.hasCommand("FormResize")) {
        binder_->run("FormResize");
    } else {
        formResize(ed_.window);
        layoutChanged();
    }
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (centred_) return;
    centred_ = true;
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

} // namespace vt
