#pragma once
// The "Load Team File" and "Save Team File" commands: the file dialogs, the
// remembered paths LoadTeamPath and SaveTeamPath, and the choice between
// team file, camera set and tyre set by the file's kind or the filter.
// Errors propagate as vt::Error to the command boundary.
namespace vt {

class Editor;

// LoadTeamFile: ".car" team files, ".cam" camera sets, ".tyr" tyre sets
// (through the "LoadTyreSet" command); other kinds are only remembered.
void loadTeamFile(Editor& ed);
// SaveTeamFile: filter 1 writes a team file of the dialog's selection,
// filter 2 a camera set.
void saveTeamFile(Editor& ed);

} // namespace vt
