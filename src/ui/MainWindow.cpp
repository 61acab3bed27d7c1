/*
 * Builds the editor's main window and connects it to the Editor. The client area holds the command
 * panel, the preview panel and the tab pages, which are placed by absolute geometry from
 * ed_.window. layoutChanged applies that state after commands and resizes. Every command goes
 * through the StoreBinder: beforeCommand asks before a command that would drop pending changes,
 * and afterCommand refreshes the quick camera highlight. The window registers itself as ed_.view,
 * marks pending changes in its title, and saves and restores its geometry and page through the
 * settings.
 */
#include "veltrano/ui/MainWindow.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/PendingChanges.h"
#include "veltrano/core/StepNames.h"
#include "veltrano/core/WindowState.h"
#include "veltrano/ui/CreditsDialog.h"
#include "veltrano/ui/MissingTexturesWindow.h"
#include "veltrano/ui/Pages.h"
#include "veltrano/ui/PendingChangesWindow.h"
#include "veltrano/ui/SaveSelectionDialog.h"
#include "veltrano/ui/StoreBinder.h"
#include "veltrano/ui/FieldWidgets.h"
#include "veltrano/ui/GameFilesWatcher.h"
#include "veltrano/ui/ToolTips.h"

#if __has_include("veltrano/preview/TGLControl.h")
#include "veltrano/preview/TGLControl.h"
// Set only when the preview control's header exists; without it a black placeholder stands in its
// place.
#define VELTRANO_HAS_GL_CONTROL 1
#endif

#include <QApplication>
#include <QGuiApplication>

#include <algorithm>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace vt {

namespace {
// The window's style with five pixels of space each side of a tab's caption.
class NarrowTabStyle : public QProxyStyle {
public:
    // QProxyStyle owns its base, hence a new instance of the application style. A style set on a
    // widget is not owned by it, so setParent ties this one's life to the tab bar.
    explicit NarrowTabStyle(QObject* owner) : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        setParent(owner);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // The total horizontal padding of a tab: 10 gives five pixels each side.
        if (metric == PM_TabBarTabHSpace) return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

QFont windowFont() {
    QFont f = QGuiApplication::font();
    // The pages place their controls at fixed places: a larger font would
    // cut their captions, so the size stops at what they hold.
    if (QFontInfo(f).pixelSize() > kLargestWindowFontPixels) f.setPixelSize(kLargestWindowFontPixels);
    return f;
}

MainWindow::MainWindow(Editor& ed, QWidget* parent) : QMainWindow(parent), ed_(ed) {
    setObjectName("TForm1");
    // FormCreate: the application title and the first page.
    setWindowTitle(QStringLiteral("Veltrano 3.1"));
    setFont(windowFont());
    binder_ = new StoreBinder(ed_, this);
    // Commands may change the selected quick camera, so the highlight is redrawn after each one.
    binder_->afterCommand = [this] { quickCams_.highlight(ed_.state.quickCamButton); };
    binder_->beforeCommand = [this](const std::string& command) { return confirmLosingChanges(command); };

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    PageBuilder pb(*binder_);
    commandPanel_ = buildCommandPanel(pb, client, quickCams_);
    panelGL_ = buildPreviewPanel(client);
    onglets_ = new QTabWidget(client);
    onglets_->setObjectName("Onglets");
    buildPages();
    // The height is provisional; layoutChanged later stretches the tabs to the client area's
    // height.
    onglets_->setGeometry(0, 0, ed_.window.pageControlWidth, 500);
    onglets_->raise(); // above the command and preview panels when widened
    buildMainMenu(menuBar(), *binder_);

    // Changes other programs make to the game files are noticed while open.
    new GameFilesWatcher(ed_, client);

    credits_ = new CreditsDialog(*binder_, this);
    saveSelection_ = new SaveSelectionDialog(*binder_, this);
    missingTextures_ = new MissingTexturesWindow(*binder_, this);
    pendingChanges_ = new PendingChangesWindow(ed_, this);
    for (QWidget* w : std::initializer_list<QWidget*>{credits_, saveSelection_, missingTextures_}) w->setFont(windowFont());

    ed_.window.activePage = 0;
    // The core reaches the window through ed_.view; the destructor clears it only if it still
    // points here.
    ed_.view = this;
    resize(780, 560);
    setMinimumSize(780, 560);
    quickCams_.highlight(ed_.state.quickCamButton);
    // The title follows what is pending, once per burst of changes.
    titleListener_ = ed_.store.subscribe([this](const Change&) {
        if (titleQueued_) return;
        titleQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            titleQueued_ = false;
            updateTitle();
        });
    });
    connect(onglets_, &QTabWidget::currentChanged, this, [this](int page) {
        // A page set by layoutChanged must not be sent back as a new command.
        if (applyingLayout_) return;
        binder_->run("OngletsChange", std::to_string(page));
        // Without an OngletsChange command, the page change, resize rules and layout run directly.
        if (!ed_.hasCommand("OngletsChange")) {
            ongletsChange(ed_.window, page, &ed_.store);
            formResize(ed_.window);
            layoutChanged();
        }
    });
}

MainWindow::~MainWindow() {
    if (ed_.view == this) ed_.view = nullptr;
    ed_.store.unsubscribe(titleListener_);
    binder_->beforeCommand = nullptr;
    // Removing the pages while the children go must not run page rules.
    QObject::disconnect(onglets_, nullptr, this, nullptr);
    binder_->afterCommand = nullptr;
}

void MainWindow::buildPages() {
    PageBuilder pb(*binder_);
    // Each tab as wide as its caption: at 56 pixels each "Carshapes" would be
    // cut. The six captions fit the page control with a narrow margin.
    onglets_->tabBar()->setStyle(new NarrowTabStyle(onglets_->tabBar()));
    onglets_->tabBar()->setElideMode(Qt::ElideNone);
    onglets_->tabBar()->setExpanding(false);
    onglets_->addTab(buildCamerasPage(pb), "Cameras");
    onglets_->addTab(buildPositionsPage(pb), "Positions");
    onglets_->addTab(buildTeamsPage(pb), "Teams");
    onglets_->addTab(buildDriversPage(pb), "Drivers");
    onglets_->addTab(buildImagesPage(pb), "Images");
    onglets_->addTab(buildDetailsPage(pb), "Details");
    onglets_->addTab(buildCarshapesPage(pb), "Carshapes");
    // Names follow the order of addTab above, so index 5 is Details.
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
    glView_->setToolTip(previewToolTip());
    // The view sits one pixel inside the frame's one-pixel border.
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
    // FormShow runs only when the window is about to open, and never for TForm2.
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
    // Page 5 and any index outside the tabs are never selected from the state.
    if (onglets_->currentIndex() != w.activePage && w.activePage >= 0 && w.activePage < onglets_->count() &&
        w.activePage != 5)
        onglets_->setCurrentIndex(w.activePage);
    applyingLayout_ = false;
    QWidget* client = centralWidget();
    onglets_->setGeometry(0, 0, w.pageControlWidth, client->height());
    commandPanel_->setVisible(w.commandPanelVisible);
    const Rect& r = w.previewPanel;
    panelGL_->setGeometry(r.x, r.y, r.w, r.h);
    // The viewport size comes from the state, not from the frame, so rules can size the view on
    // their own.
    glView_->setGeometry(1, 1, w.viewportWidth, w.viewportHeight);
    // Raised again so widened pages stay above both panels.
    onglets_->raise();
}

void MainWindow::terminate() {
    // From now on confirmLosingChanges lets every command through, so quitting asks nothing.
    terminated_ = true;
    // Queued so the quit runs after the current handler returns. Nothing is posted while the
    // window is hidden.
    if (isVisible()) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::updateTitle() {
    QString title = QStringLiteral("Veltrano 3.1");
    if (pendingCount(ed_) > 0) title += QStringLiteral(" *");
    // Set only on a real change, so a burst with no effect on the title leaves the window alone.
    if (windowTitle() != title) setWindowTitle(title);
}

bool MainWindow::confirmLosingChanges(const std::string& command) {
    static const char* const losing[] = {"import", "importclick", "manualgp4path1click", "manualcarswad1click",
                                         "changeimagespath1click", "quit"};
    // Matched without regard to case: "ImportClick" and "importclick" both ask.
    std::string lower = toLower(command);
    if (std::find(std::begin(losing), std::end(losing), lower) == std::end(losing)) return true;
    if (terminated_) return true;
    // Quit is named "quitting"; other commands use their step name.
    return confirmLosingPending(ed_, lower == "quit" ? std::string("quitting") : commandStepName(ed_, command, {}));
}

void MainWindow::showField(const std::string& key, bool problem) {
    // Needs both a store entry and a widget carrying that entry's name.
    if (!ed_.store.has(key)) return;
    auto* w = findChild<QWidget*>(QString::fromStdString(ed_.store.entry(key).name));
    if (!w) return;
    // The page that holds it, unless it is the hidden Details page.
    for (int i = 0; i < onglets_->count(); ++i) {
        if (!onglets_->widget(i)->isAncestorOf(w)) continue;
        // A field on a hidden tab is not shown or focused at all.
        if (!onglets_->isTabVisible(i)) return;
        if (onglets_->currentIndex() != i) onglets_->setCurrentIndex(i);
        break;
    }
    auto* f = qobject_cast<FieldEdit*>(w);
    // A problem is shown on the field without taking focus or activating the window.
    if (f && problem) f->showProblem();
    else w->setFocus(Qt::OtherFocusReason);
    if (!problem) activateWindow();
}

void MainWindow::saveWindowState() {
    const char* section = "Veltrano";
    // The client area (without the frame) of the window as it is when not
    // maximized; restoreWindowState places the client area there again.
    QRect g = normalGeometry();
    ed_.settings.writeInt(section, "WindowLeft", g.x());
    ed_.settings.writeInt(section, "WindowTop", g.y());
    ed_.settings.writeInt(section, "WindowWidth", g.width());
    ed_.settings.writeInt(section, "WindowHeight", g.height());
    ed_.settings.writeInt(section, "WindowMaximized", isMaximized() ? 1 : 0);
    ed_.settings.writeInt(section, "WindowPage", onglets_->currentIndex());
}

void MainWindow::restoreWindowState() {
    const char* section = "Veltrano";
    auto& s = ed_.settings;
    auto x = s.readInt(section, "WindowLeft"), y = s.readInt(section, "WindowTop");
    auto w = s.readInt(section, "WindowWidth"), h = s.readInt(section, "WindowHeight");
    // Both sizes must be stored and positive. Smaller sizes grow to the minimum: 600 x 400 becomes
    // 780 x 560.
    if (w && h && *w > 0 && *h > 0) {
        QSize size(std::max(*w, minimumWidth()), std::max(*h, minimumHeight()));
        resize(size);
        // Only a place on one of the screens; otherwise centred as at first
        // start. The client area goes where it was: move() would place the
        // frame there, and the window would creep by the frame's width and
        // title height at every start.
        if (x && y) {
            for (QScreen* sc : QGuiApplication::screens())
                if (sc->availableGeometry().contains(QPoint(*x + 40, *y + 20))) {
                    setGeometry(QRect(QPoint(*x, *y), size));
                    // Keeps showEvent from centring the window over the restored place.
                    centred_ = true;
                    break;
                }
        }
        // Applied after the normal geometry, so leaving the maximized state returns to that place.
        if (s.readInt(section, "WindowMaximized").value_or(0) == 1) setWindowState(windowState() | Qt::WindowMaximized);
    }
    int page = s.readInt(section, "WindowPage").value_or(0);
    // Page 0 is the default; only a visible tab within range is selected.
    if (page > 0 && page < onglets_->count() && onglets_->isTabVisible(page)) onglets_->setCurrentIndex(page);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!confirmLosingChanges("Quit")) {
        e->ignore();
        return;
    }
    // Saved only once closing is certain, before formClose.
    saveWindowState();
    formClose(ed_);
    // The dialogs are top-level windows of their own and would stay on screen otherwise.
    for (QWidget* w : std::initializer_list<QWidget*>{credits_, saveSelection_, missingTextures_}) w->hide();
    e->accept();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Stored before the command runs, so its rules see the new size.
    ed_.window.width = width();
    ed_.window.height = height();
    if (ed_.hasCommand("FormResize")) {
        binder_->run("FormResize");
    } else {
        formResize(ed_.window);
        layoutChanged();
    }
}

bool MainWindow::event(QEvent* e) {
    // Being blocked by a modal window or losing focus both call the history's interrupt.
    if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowDeactivate) ed_.history.interrupt();
    return QMainWindow::event(e);
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Centred once, on the first show, unless restoreWindowState already placed the window.
    if (centred_) return;
    centred_ = true;
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

} // namespace vt
