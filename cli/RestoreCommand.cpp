/*
 * Runs restore, which takes no arguments. It locates the game through a CliSession, puts back the
 * kept original copies with restoreOriginals, and prints one line per copy to standard output, or
 * the nothing-to-restore message when there are none. An Error from the restore is printed to
 * standard error with status 1.
 */
#include "RestoreCommand.h"

#include "CliSession.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/PrintableText.h"
#include "veltrano/gamefiles/RestoreOriginals.h"

#include <cstdio>

namespace vt::cli {

int restoreCommand(const std::string& game, const std::vector<std::string>& args) {
    if (!args.empty()) {
        say("error: restore takes no arguments");
        say("usage: veltrano-cli [--game PATH] restore");
        return 2;
    }
    CliSession s(game);
    Editor& ed = s.editor();
    // Only locating the game is done here, with no Import All.
    locateGame(ed);
    if (!ed.install.Located) {
        say("error: no game installation was located");
        return 1;
    }
    std::vector<OriginalCopy> copies;
    try {
        copies = restoreOriginals(ed);
    } catch (const Error& e) {
        say("error: " + std::string(e.what()));
        return 1;
    }
    if (copies.empty()) {
        std::printf("%s\n", printable(nothingToRestoreMessage(ed)).c_str());
    } else {
        for (const OriginalCopy& c : copies)
            std::printf("%s: %s\n", c.same ? "unchanged" : "restored", printable(c.shown).c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace vt::cli
