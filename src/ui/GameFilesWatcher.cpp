#include "veltrano/ui/GameFilesWatcher.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/GameFileChanges.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/WindowState.h"

#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace vt {

GameFilesWatcher::GameFilesWatcher(Editor& ed, QWidget* clientArea)
    : QFrame(clientArea), ed_(ed), watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this)),
      text_(new QLabel(this)) {
    setObjectName(QStringLiteral("GameFilesBar"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    // A note in the palette's tooltip colours, readable on light and dark
    // desktops alike.
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    setPalette(p);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 4, 4);
    text_->setObjectName(QStringLiteral("GameFilesText"));
    text_->setWordWrap(true);
    column->addWidget(text_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    column->addLayout(row);
    auto* import = new QPushButton(QStringLiteral("Import All, keep my changes"), this);
    import->setObjectName(QStringLiteral("ImportKeepingChanges"));
    import->setToolTip(QStringLiteral("Read the game files again and put your pending changes onto them"));
    auto* dismiss = new QPushButton(QStringLiteral("Dismiss"), this);
    dismiss->setObjectName(QStringLiteral("DismissGameFilesBar"));
    dismiss->setToolTip(QStringLiteral("Hide this note until the files change again; Apply All still keeps what they hold"));
    row->addWidget(import);
    row->addWidget(dismiss);
    connect(import, &QPushButton::clicked, this, [this] {
        ed_.guarded([this] { vt::importKeepingChanges(ed_); });
        check();
    });
    connect(dismiss, &QPushButton::clicked, this, &QWidget::hide);
    hide();

    // A write replaces a file in a few steps: look once they are over.
    settle_->setSingleShot(true);
    settle_->setInterval(300);
    connect(settle_, &QTimer::timeout, this, &GameFilesWatcher::check);
    auto later = [this] { settle_->start(); };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, later);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, later);
    // Import All, Apply All and the other writes report on the status line:
    // the files to watch and their recorded state may have changed.
    listener_ = ed_.store.subscribe([this](const Change& c) {
        if (c.field == Field::Caption && c.key == "Status") settle_->start();
    });
    clientArea->installEventFilter(this);
}

GameFilesWatcher::~GameFilesWatcher() { ed_.store.unsubscribe(listener_); }

bool GameFilesWatcher::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parent() && e->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, e);
}

void GameFilesWatcher::place() {
    // Under the preview, beside the pages: no field is covered.
    auto* area = parentWidget();
    int x = std::clamp(ed_.window.previewPanel.x, 0, std::max(0, area->width() - 200));
    int w = area->width() - x - 2;
    int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
    setGeometry(x, area->height() - h - 2, w, h);
}

void GameFilesWatcher::watchFiles() {
    // A file renamed over (as every write does) leaves the watch: added again.
    QStringList files, folders;
    for (const std::string& f : gameFilesToWatch(ed_)) {
        QString path = QString::fromStdString(f);
        if (QFileInfo(path).isFile() && !watcher_->files().contains(path)) files << path;
        QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder) && !watcher_->directories().contains(folder) && QFileInfo(folder).isDir())
            folders << folder;
    }
    if (!files.isEmpty()) watcher_->addPaths(files);
    if (!folders.isEmpty()) watcher_->addPaths(folders);
}

void GameFilesWatcher::check() {
    watchFiles();
    QStringList changed;
    // The files' times too: a file changed once more is said again.
    QString seen;
    for (const std::string& f : gameFilesChanged(ed_, true)) {
        changed << QString::fromStdString(fileNamePart(f));
        seen += QString::fromStdString(f) + QString::number(fingerprintFile(f, false).modified) + '\n';
    }
    if (changed.isEmpty()) {
        shownFor_.clear();
        seen_.clear();
        hide();
        return;
    }
    if (seen == seen_) return; // said already (and perhaps dismissed)
    seen_ = seen;
    shownFor_ = changed;
    QString list = changed.size() > 4 ? changed.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(", …")
                                      : changed.join(QStringLiteral(", "));
    QString text = QStringLiteral("Another program changed the game files since Import All (%1).").arg(list);
    text_->setText(text);
    text_->setToolTip(changed.join(QStringLiteral("\n")));
    // Said on the status line without ending the user's current step.
    ed_.store.setCaption("Status", text.toStdString(), false);
    place();
    show();
    raise();
}

} // namespace vt
