#pragma once
// Watches the game files while the window is open. When another program (a
// second editor, a script, the game) changes them after Import All, the
// status line says so and a bar under the preview offers Import All keeping
// the pending changes (the merge Apply All makes, see GameFileChanges.h).
// The program's own writes are recognised by the files' fingerprints, which
// every write records once committed, and are not reported.
#include <QFrame>
#include <QString>
#include <QStringList>

class QFileSystemWatcher;
class QLabel;
class QTimer;

namespace vt {

class Editor;

class GameFilesWatcher : public QFrame {
    Q_OBJECT
public:
    // A child of the window's client area, shown under the preview.
    GameFilesWatcher(Editor& ed, QWidget* clientArea);
    ~GameFilesWatcher() override;

    // Looks at the files now (the watcher does it a moment after a change).
    void check();
    // The files reported as changed, empty while the bar is hidden.
    const QStringList& changedFiles() const { return shownFor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void watchFiles();
    void place();
    void importKeepingChanges();

    Editor& ed_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QLabel* text_;
    QStringList shownFor_;
    QString seen_; // the changed files with their times, as last said
    int listener_ = 0;
};

} // namespace vt
