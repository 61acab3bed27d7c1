/*
 * Builds one editor for the command-line tool and sends its output to standard error. The
 * constructor wires the scripted dialogs' echo to say and gives the editor its CliView. It then
 * registers the core commands and each subsystem, applies a game given for this run, and reports
 * any settings problem. It subscribes to store changes so each change of the Status caption is
 * printed, and the destructor drops that subscription.
 */
#include "CliSession.h"

#include "Json.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/PrintableText.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/Module.h"

#include <cstdio>

namespace vt::cli {

void say(const std::string& line) {
    // Lines carry names from files: no control character reaches the terminal.
    const std::string safe = printable(line);
    std::fputs(safe.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CliView::closeMainWindow() {
    // The guard makes formClose run only once, however often the window is closed.
    if (closed_) return;
    closed_ = true;
    formClose(ed_);
}

// Settings, machine key and dialogs are declared before ed_, so they are already built when the
// editor is constructed with them.
CliSession::CliSession(const std::string& game) : ed_(settings_, machineKey_, dialogs_), view_(ed_) {
    dialogs_.echo = [](const std::string& line) { say(line); };
    ed_.view = &view_;
    registerCoreCommands(ed_);
    registerGamefiles(ed_);
    registerWad(ed_);
    registerTools(ed_);
    registerEditorfiles(ed_);
    if (!game.empty()) useGameForThisRun(ed_, game);
    if (!settings_.problem().empty()) ed_.message(settings_.problem());
    // The listener captures this, so it is unsubscribed in the destructor before the session goes
    // away.
    statusListener_ = ed_.store.subscribe([this](const Change& c) {
        if (c.field == Field::Caption && c.key == "Status") say("status: " + vt::oneLine(ed_.status()));
    });
}

CliSession::~CliSession() { ed_.store.unsubscribe(statusListener_); }

bool CliSession::importAll() {
    bool ok = ed_.runCommand("Import");
    // A game that was not located is checked before the command's result, so the places tried are
    // listed and false is returned whatever ok says.
    if (!ed_.install.Located) {
        say("error: no game installation was located");
        for (const auto& line : ed_.install.tried) say("  " + line);
        return false;
    }
    if (!ok) say("error: Import All ended on an error");
    return ok;
}

} // namespace vt::cli
