// The editor: veltrano [--game PATH] [--screenshots DIR]
//   --game PATH         a game folder or its executable, for this run only
//                       (the settings are left untouched).
//   --screenshots DIR   saves pictures of the pages and dialogs into DIR
//                       after the import, then ends.
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/platform/QtSettings.h"
#include "veltrano/tools/Module.h"
#include "veltrano/ui/MainWindow.h"
#include "veltrano/ui/QtDialogs.h"
#include "veltrano/wad/Module.h"
#include "Screenshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string game, screenshots;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) game = argv[++i];
        else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) screenshots = argv[++i];
        else if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: veltrano [--game PATH] [--screenshots DIR]");
            return 0;
        }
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
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(vt::windowFont());
    // Number text always uses "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    vt::QtSettings settings;
    vt::QtMachineKey machineKey;
    vt::QtDialogs dialogs;
    dialogs.setUnattended(!screenshots.empty());
    vt::Editor ed(settings, machineKey, dialogs);
    vt::registerCoreCommands(ed);
    vt::registerGamefiles(ed);
    vt::registerWad(ed);
    vt::registerTools(ed);
    vt::registerEditorfiles(ed);
    if (!game.empty()) vt::useGameForThisRun(ed, game);

    vt::MainWindow window(ed);
    dialogs.setParent(&window);
    window.setPointerHook([&dialogs](std::optional<vt::Point> p) { dialogs.setPointer(p); });
    ed.runCommand("Import");
    if (!ed.install.Located || window.terminated()) return 0;
    if (!screenshots.empty()) {
        bool ok = vt::takeScreenshots(ed, window, QString::fromLocal8Bit(screenshots.c_str()));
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
    return app.exec();
}
