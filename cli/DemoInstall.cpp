/*
 * Parses the demo-install arguments, creates the folder, and writes the generated demo game files
 * and then the demo car archive into it. Whether each writer exists is decided at compile time by
 * whether its header is present. Without the game-files writer, the command still checks its
 * arguments and then reports itself unavailable with status 1.
 */
#include "DemoInstall.h"

#include "CliSession.h"

#include "veltrano/core/Error.h"

#if __has_include("veltrano/gamefiles/DemoInstall.h")
#include "veltrano/gamefiles/DemoInstall.h"
#define VT_DEMO_GAME_FILES 1
#endif
#if __has_include("veltrano/wad/DemoCarsWad.h")
#include "veltrano/wad/DemoCarsWad.h"
#define VT_DEMO_CARS_WAD 1
#endif

#include <filesystem>

namespace vt::cli {

int demoInstallCommand(const std::vector<std::string>& args) {
    auto usage = [] {
        say("usage: veltrano-cli demo-install DIR [--layout A|B] [--large]");
        return 2;
    };
    std::string dir;
    char layout = 'A';
    bool large = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--layout") {
            // --layout must be followed by exactly A or B, and only that character is kept;
            // "--layout" as the last argument is bad usage.
            if (i + 1 >= args.size() || (args[i + 1] != "A" && args[i + 1] != "B")) return usage();
            layout = args[++i][0];
        } else if (a == "--large") {
            large = true;
        } else if (dir.empty() && !a.empty() && a[0] != '-') {
            dir = a;
        } else {
            return usage();
        }
    }
    if (dir.empty()) return usage();
#ifndef VT_DEMO_GAME_FILES
    (void)layout;
    (void)large;
    say("error: demo-install is not available in this build");
    return 1;
#else
    try {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The filesystem error is turned into a FileError carrying the folder name, so the catch
        // below prints it like any writer failure.
        if (ec) throw FileError(dir + ": " + ec.message());
        writeDemoGameFiles(dir, layout);
#ifdef VT_DEMO_CARS_WAD
        writeDemoCarsWad(dir, large);
#else
        (void)large;
        say("note: the demo car archive is not available in this build");
#endif
    } catch (const Error& e) {
        say("error: " + std::string(e.what()));
        return 1;
    }
    return 0;
#endif
}

} // namespace vt::cli
