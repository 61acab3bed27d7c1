/*
 * Registers, by name, the editor commands for team, camera set and performance files. Menu and
 * dialog commands call functions that take only the editor, wrapped by cmd so that the command's
 * text argument is ignored. The command-line commands pass their argument on as the file path.
 */
#include "veltrano/editorfiles/Module.h"

#include "veltrano/editorfiles/CameraSet.h"
#include "veltrano/editorfiles/PerformanceFile.h"
#include "veltrano/editorfiles/SaveDialog.h"
#include "veltrano/editorfiles/TeamFile.h"
#include "veltrano/editorfiles/TeamFileCommands.h"

#include "veltrano/core/Editor.h"

namespace vt {

void registerEditorfiles(Editor& ed) {
    registerSaveDialog(ed);
    // Both lambdas capture the editor by reference, so the editor must outlive its registered
    // commands.
    auto cmd = [&ed](const char* name, void (*f)(Editor&)) { ed.addCommand(name, [&ed, f](const std::string&) { f(ed); }); };
    cmd("LoadQuillonfile1Click", loadTeamFile);
    ed.addCommand("SaveQuillonfile1Click", [&ed](const std::string&) {
        // The dialog is filled before it is shown; without a view only the filling happens.
        saveDialogFormShow(ed);
        if (ed.view) ed.view->showWindow("TFormSave");
    });
    cmd("TFormSave.FormShow", saveDialogFormShow);
    cmd("TFormSave.LMDButton2Click", saveDialogToggleAll);
    // "Save": closes the dialog, then saves what it selects.
    ed.addCommand("TFormSave.LMDButton1Click", [&ed](const std::string&) {
        // Hidden before saving, so the dialog is already closed when saveTeamFile runs, even if it
        // then throws.
        if (ed.view) ed.view->hideWindow("TFormSave");
        saveTeamFile(ed);
    });
    cmd("LoadPerformanceFile1Click", loadPerformanceFile);
    cmd("SavePerformancefile1Click", savePerformanceFile);
    // The readers and writers by file name, for the command line.
    ed.addCommand("ReadCameraSet", [&ed](const std::string& path) { readCameraSet(ed, path); });
    ed.addCommand("WriteCameraSet", [&ed](const std::string& path) { writeCameraSet(ed, path); });
    ed.addCommand("OpenEditorFile", [&ed](const std::string& path) { openEditorFile(ed, path); });
    ed.addCommand("ReadTeamFile", [&ed](const std::string& path) { readTeamFile(ed, path); });
}

} // namespace vt
