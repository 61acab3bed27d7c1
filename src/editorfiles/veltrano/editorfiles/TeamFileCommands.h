#pragma once
// The "Load Team File" and "Save Team File" commands: the file dialogs, the
// remembered paths LoadTeamPath and SaveTeamPath, and the choice between
// team file, camera set and tyre set by the file's kind or the filter.
// Errors propagate as vt::Error to the command boundary.
#include <string>

namespace vt {

class Editor;

// LoadTeamFile: ".car" team files, ".cam" camera sets, ".tyr" tyre sets
// (through the "LoadTyreSet" command); other kinds are only remembered.
void loadTeamFile(Editor& ed);
// What LoadTeamFile does with the file chosen: remembers it and reads it by
// its kind.
void loadTeamFileAt(Editor& ed, const std::string& path);
// Opens a file given by name (the command line, the file manager) as the
// menu command for its kind does: team files, camera sets and tyre sets as
// Load Team File, ".txt" and ".g4p" as Load Performance File. Raises Error
// naming the file for any other kind, and what those commands raise.
void openEditorFile(Editor& ed, const std::string& path);
// SaveTeamFile: filter 1 writes a team file of the dialog's selection,
// filter 2 a camera set.
void saveTeamFile(Editor& ed);

} // namespace vt
