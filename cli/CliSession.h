#pragma once
// One editor as the command-line tool runs it: the user's settings and the
// game's key as the window reads them (or a game given for this run only),
// dialogs answered from a queue, every subsystem registered as the window
// registers them. Message boxes, questions, file dialogs and status-line
// changes are printed to standard error, one line each.
#include "veltrano/core/Editor.h"
#include "veltrano/core/Platform.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/platform/QtSettings.h"

#include <string>

namespace vt::cli {

// The window host of a run without a window. The handlers that show a dialog
// run its FormShow themselves, so showing needs nothing more here; closing
// the main window writes the settings as the window's close does.
class CliView : public ViewHost {
public:
    explicit CliView(Editor& ed) : ed_(ed) {}
    void closeMainWindow() override;
    void terminate() override { terminated_ = true; }
    // The main window was closed or the program was told to end.
    bool ended() const { return closed_ || terminated_; }
    // The program was told to end (no game folder known).
    bool terminated() const { return terminated_; }

private:
    Editor& ed_;
    bool closed_ = false;
    bool terminated_ = false;
};

class CliSession {
public:
    // game: a game folder or executable for this run only; empty to locate
    // the game as the editor does.
    explicit CliSession(const std::string& game);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    Editor& editor() { return ed_; }
    ScriptedDialogs& dialogs() { return dialogs_; }
    CliView& view() { return view_; }

    // Runs Import All. Returns false, after printing why, when no game was
    // located or the import ended on an error.
    bool importAll();

private:
    QtSettings settings_;
    QtMachineKey machineKey_;
    ScriptedDialogs dialogs_;
    Editor ed_;
    CliView view_;
    int statusListener_ = 0;
};

// Prints one line to standard error.
void say(const std::string& line);

} // namespace vt::cli
