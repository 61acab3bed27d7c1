// The editor: veltrano [--game PATH] [--screenshots DIR] | --help | --version
//   --game PATH         a game folder or its executable, for this run only
//                       (the settings are left untouched).
//   --screenshots DIR   saves pictures of the pages and dialogs into DIR
//                       after the import, then ends.
// --help and --version answer before anything of Qt starts, so they work
// without a display.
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
#include <QIcon>
#include <QSurfaceFormat>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
const char* const kUsage =
    "usage: veltrano [--game PATH] [--screenshots DIR]\n"
    "       veltrano --help | --version\n"
    "The editor of Grand Prix 4's cameras, cars, teams and drivers.\n"
    "  --game PATH         a game folder or its executable, for this run only\n"
    "                      (the settings are left untouched)\n"
    "  --screenshots DIR   save pictures of the pages and dialogs into DIR, then end\n"
    "  --help              print this help and end\n"
    "  --version           print the version and end\n"
    "See veltrano(1) and veltrano-cli(1).\n";
} // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail with "File too large", reported
    // as any other write error, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string game, screenshots;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) game = argv[++i];
        else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) screenshots = argv[++i];
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("veltrano " VELTRANO_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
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
    QApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    // The desktop matches the window with the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrano"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("veltrano")));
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
    if (!settings.problem().empty()) ed.message(settings.problem());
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
