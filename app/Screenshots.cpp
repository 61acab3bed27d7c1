/*
 * Photographs the main window's pages and several dialogs into PNG files in a folder. settle()
 * pumps the event loop with short pauses so that pending show, layout and paint events run before
 * save() grabs a widget, writes folder/name.png and prints "saved" or "FAILED" with the path.
 * saveScreenshot shows a widget just for one save and then hides it. takeScreenshots first walks
 * the visible tabs, then shows tab 3 with the calculator open and steps through the credits, save
 * selection, missing-textures and two Help dialogs in turn. It ANDs every result, so one failed
 * write makes it return false.
 */
#include "Screenshots.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/WindowState.h"
#include "veltrano/ui/CreditsDialog.h"
#include "veltrano/ui/HelpDialogs.h"
#include "veltrano/ui/MainWindow.h"
#include "veltrano/ui/MissingTexturesWindow.h"
#include "veltrano/ui/SaveSelectionDialog.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QThread>

#include <cstdio>

namespace vt {

namespace {

// Five rounds of processEvents with 30 ms pauses, about 150 ms in all, give queued show, layout
// and paint events time to run before a grab.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(30);
    }
}

bool save(QWidget* w, const QString& folder, const QString& name) {
    settle();
    QString path = QDir(folder).filePath(name + ".png");
    bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "saved" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

} // namespace

bool saveScreenshot(QWidget* w, const QString& folder, const QString& name) {
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(folder);
    w->show();
    bool ok = save(w, folder, name);
    w->hide();
    return ok;
}

bool takeScreenshots(Editor& ed, MainWindow& window, const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    // The preview clears the status line when it first shows: keep what the
    // import, or a file opened from the command line, reported.
    const std::string reported = ed.status();
    window.show();
    settle();
    // The earlier text is put back only when showing left the status empty; a status set in
    // between is kept.
    if (ed.status().empty()) ed.setStatus(reported);
    QTabWidget* tabs = window.onglets();
    for (int i = 0; i < tabs->count(); ++i) {
        // Hidden tabs are skipped, but names keep the tab's position: index 1 titled "Drivers"
        // gives page1-drivers.png.
        if (!tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        ok &= save(&window, folder, QStringLiteral("page%1-%2").arg(i).arg(tabs->tabText(i).toLower()));
    }
    // The Drivers page with the performance calculator.
    tabs->setCurrentIndex(3);
    // The calculator opens through its registered command when there is one; otherwise the flag is
    // set by hand and fsData and layoutChanged are called directly.
    if (ed.hasCommand("PerfsButtonClick")) {
        ed.runCommand("PerfsButtonClick");
    } else {
        ed.window.calculatorShown = true;
        fsData(ed.window, true, &ed.store);
        window.layoutChanged();
    }
    ok &= save(&window, folder, "page3-drivers-wide");
    // The calculator is closed only if it ended up open, so the later shots and the return to tab
    // 0 see the normal page.
    if (ed.window.calculatorShown) {
        if (ed.hasCommand("PerfsButtonClick")) ed.runCommand("PerfsButtonClick");
        else ed.window.calculatorShown = false;
    }
    tabs->setCurrentIndex(0);

    window.showWindow("TForm2");
    ok &= save(window.credits(), folder, "credits");
    window.hideWindow("TForm2");
    // The save selection also opens through its command when that is registered, else the window
    // is shown by name.
    if (ed.hasCommand("SaveQuillonfile1Click")) ed.runCommand("SaveQuillonfile1Click");
    else window.showWindow("TFormSave");
    ok &= save(window.saveSelection(), folder, "save-selection");
    window.hideWindow("TFormSave");
    window.showWindow("TFormMissingTex");
    ok &= save(window.missingTextures(), folder, "missing-textures");
    window.hideWindow("TFormMissingTex");
    // The Help menu's windows.
    ShortcutsDialog keys(&window, &window);
    // These dialogs live on the stack, so saveScreenshot shows and hides each one before it goes
    // out of scope.
    ok &= saveScreenshot(&keys, folder, "help-shortcuts");
    ManualDialog manual(manualText(manualPagePath(QCoreApplication::applicationDirPath())), &window);
    ok &= saveScreenshot(&manual, folder, "help-manual");
    return ok;
}

} // namespace vt
