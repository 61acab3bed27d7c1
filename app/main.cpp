// The editor: veltrano [--game PATH] [--screenshots DIR] [FILE...] | --help | --version
//   --game PATH         a game folder or its executable, for this run only
//                       (the settings are left untouched).
//   --screenshots DIR   saves pictures of the pages and dialogs into DIR
//                       after the import, then ends.
//   FILE...             team, camera-set, tyre-set and performance files,
//                       opened after Import All as their menu commands do.
// Qt's own options (-style NAME, ...) go to QApplication. --help, --version
// and a bad option are answered before anything of Qt's GUI starts, so they
// work without a display.
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/platform/QtSettings.h"
#include "veltrano/tools/Module.h"
#include "veltrano/ui/EditorOptions.h"
#include "veltrano/ui/FirstRun.h"
#include "veltrano/ui/MainWindow.h"
#include "veltrano/ui/QtDialogs.h"
#include "veltrano/ui/StoreBinder.h"
#include "veltrano/ui/Theme.h"
#include "veltrano/wad/Module.h"
#include "Screenshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QSurfaceFormat>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // A file-size limit makes a write fail with "File too large", reported
    // as any other write error, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const vt::EditorOptions options = vt::parseEditorOptions(args);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "veltrano: %s (see 'veltrano --help')\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    if (options.help) {
        std::fputs(vt::kEditorUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.version) {
        std::puts("veltrano " VELTRANO_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // The preview draws with the fixed-function pipeline.
    QSurfaceFormat fmt;
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    fmt.setDepthBufferSize(24);
    fmt.setRedBufferSize(8);
    fmt.setGreenBufferSize(8);
    fmt.setBlueBufferSize(8);
    fmt.setAlphaBufferSize(8);
    fmt.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(fmt);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano 3.1"));
    QApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    // The desktop matches the window with the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrano"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("veltrano")));
    const QString lookProblem = vt::applyDesktopLook(options.styleGiven);
    if (!lookProblem.isEmpty()) std::fprintf(stderr, "veltrano: %s\n", lookProblem.toLocal8Bit().constData());
    // Number text always uses "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    const bool unattended = !options.screenshots.isEmpty();
    vt::QtSettings settings;
    vt::QtMachineKey machineKey;
    vt::QtDialogs dialogs;
    dialogs.setUnattended(unattended);
    vt::Editor ed(settings, machineKey, dialogs);
    vt::registerCoreCommands(ed);
    vt::registerGamefiles(ed);
    vt::registerWad(ed);
    vt::registerTools(ed);
    vt::registerEditorfiles(ed);
    if (!options.game.isEmpty()) vt::useGameForThisRun(ed, options.game.toStdString());

    vt::MainWindow window(ed);
    dialogs.setParent(&window);
    window.setPointerHook([&dialogs](std::optional<vt::Point> p) { dialogs.setPointer(p); });
    if (!settings.problem().empty()) ed.message(settings.problem());

    // Without a game the first run guides: choose the folder, the demo, or quit.
    bool imported = false;
    vt::locateGame(ed);
    if (!ed.install.Located) {
        vt::FirstRunQuestions questions;
        questions.ask = [&](const QStringList& tried) {
            vt::FirstRunDialog d(tried);
            if (unattended) {
                vt::saveScreenshot(&d, options.screenshots, QStringLiteral("first-run"));
                return vt::FirstRunChoice::Quit;
            }
            d.exec();
            return d.choice();
        };
        questions.chooseFolder = [](const QString& start) {
            return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Choose the GP4 folder"), start);
        };
        const auto outcome = vt::guideFirstRun(ed, questions, vt::gameFolderChooserStart(vt::winePrefix()),
                                               vt::demoInstallationFolder());
        if (outcome == vt::FirstRunOutcome::Quit) return 1;
        imported = outcome == vt::FirstRunOutcome::Imported;
    }
    if (!imported) ed.runCommand("Import");
    if (!ed.install.Located || window.terminated()) return 1;
    // Files given on the command line (or by the file manager), each opened
    // as its menu command opens it, once the window is there.
    auto openFiles = [&] {
        for (const QString& f : options.files)
            window.binder().run("OpenEditorFile", QFileInfo(f).absoluteFilePath().toStdString());
    };
    if (unattended) {
        openFiles();
        std::printf("status: %s\n", ed.status().c_str());
        bool ok = vt::takeScreenshots(ed, window, options.screenshots);
        window.hide();
        return ok ? 0 : 1;
    }
    // The preview sets itself up when the window first shows, which selects
    // team 0 again and clears the status line: keep what Import All reported.
    const std::string reported = ed.status();
    window.restoreWindowState();
    window.show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (ed.status().empty() && !reported.empty()) {
            ed.setStatus(reported);
            break;
        }
    }
    openFiles();
    return app.exec();
}
