/*
 * Commands for loading and saving team-related files: they pick a path through the editor's file
 * dialogs, remember it, and dispatch on the file's kind to the readers and writers for team files,
 * camera sets, tyre sets and performance files. A save that ends on filter 2 writes a camera set.
 * Any other save builds a team file from the save dialog's current boxes and writes it atomically.
 */
#include "veltrano/editorfiles/TeamFileCommands.h"

#include "veltrano/editorfiles/CameraSet.h"
#include "veltrano/editorfiles/FileDialogs.h"
#include "veltrano/editorfiles/PerformanceFile.h"
#include "veltrano/editorfiles/TeamFile.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"

namespace vt {

void loadTeamFile(Editor& ed) {
    std::string last = rememberedPath(ed, "LoadTeamPath");
    // The dialog proposes the name of the last loaded file. A cancel returns with nothing changed.
    auto req = editorFileRequest(ed, EditorFileDialog::LoadTeam, "LoadTeamPath", fileNamePart(last));
    auto chosen = chooseEditorFile(ed, EditorFileDialog::LoadTeam, req);
    if (!chosen) return;
    loadTeamFileAt(ed, chosen->path);
}

void loadTeamFileAt(Editor& ed, const std::string& path) {
    // The path is remembered before the file is read, so it stays the next default even when the
    // read throws. A kind other than car, cam or tyr does nothing beyond this.
    rememberPath(ed, "LoadTeamPath", path);
    std::string kind = fileKind(path);
    if (kind == "car") readTeamFile(ed, path);
    else if (kind == "cam") readCameraSet(ed, path);
    else if (kind == "tyr") ed.call("LoadTyreSet", path);
}

void openEditorFile(Editor& ed, const std::string& path) {
    const std::string kind = fileKind(path);
    // Any kind not listed here is refused with an Error naming the accepted extensions.
    if (kind == "car" || kind == "cam" || kind == "tyr") loadTeamFileAt(ed, path);
    else if (kind == "txt" || kind == "g4p") loadPerformanceFileAt(ed, path);
    else
        throw Error("\"" + path +
                    "\" is not a team file (.car), camera set (.cam), tyre set (.tyr) or performance file (.txt, .g4p).");
}

void saveTeamFile(Editor& ed) {
    std::string proposed = fileNamePart(rememberedPath(ed, "LoadTeamPath"));
    auto req = editorFileRequest(ed, EditorFileDialog::SaveTeam, "SaveTeamPath", proposed);
    // A proposed .cam name preselects filter 2, so the camera-set writer becomes the default
    // choice.
    if (fileKind(proposed) == "cam") req.filterIndex = 2;
    auto chosen = chooseEditorFile(ed, EditorFileDialog::SaveTeam, req);
    if (!chosen) return;
    rememberPath(ed, "SaveTeamPath", chosen->path);
    if (chosen->filterIndex == 2) {
        writeCameraSet(ed, chosen->path);
        return;
    }
    // The masks are taken from the save dialog's boxes at the moment of saving.
    Bytes data = buildTeamFile(ed, computeSaveMasks(ed.store));
    writeFileAtomic(chosen->path, data);
    ed.setStatus("All Team Datas have been saved");
}

} // namespace vt
