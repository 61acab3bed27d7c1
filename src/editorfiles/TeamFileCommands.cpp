#include "veltrano/editorfiles/TeamFileCommands.h"

#include "veltrano/editorfiles/CameraSet.h"
#include "veltrano/editorfiles/FileDialogs.h"
#include "veltrano/editorfiles/TeamFile.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"

namespace vt {

void loadTeamFile(Editor& ed) {
    std::string last = rememberedPath(ed, "LoadTeamPath");
    auto req = editorFileRequest(ed, EditorFileDialog::LoadTeam, "LoadTeamPath", fileNamePart(last));
    auto chosen = chooseEditorFile(ed, EditorFileDialog::LoadTeam, req);
    if (!chosen) return;
    rememberPath(ed, "LoadTeamPath", chosen->path);
    std::string kind = fileKind(chosen->path);
    if (kind == "car") readTeamFile(ed, chosen->path);
    else if (kind == "cam") readCameraSet(ed, chosen->path);
    else if (kind == "tyr") ed.call("LoadTyreSet", chosen->path);
}

void saveTeamFile(Editor& ed) {
    std::string proposed = fileNamePart(rememberedPath(ed, "LoadTeamPath"));
    auto req = editorFileRequest(ed, EditorFileDialog::SaveTeam, "SaveTeamPath", proposed);
    if (fileKind(proposed) == "cam") req.filterIndex = 2;
    auto chosen = chooseEditorFile(ed, EditorFileDialog::SaveTeam, req);
    if (!chosen) return;
    rememberPath(ed, "SaveTeamPath", chosen->path);
    if (chosen->filterIndex == 2) {
        writeCameraSet(ed, chosen->path);
        return;
    }
    Bytes data = buildTeamFile(ed, computeSaveMasks(ed.store));
    writeFileAtomic(chosen->path, data);
    ed.setStatus("All Team Datas have been saved");
}

} // namespace vt
