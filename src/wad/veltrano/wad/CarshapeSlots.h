#pragma once
// The editor's operations on the car archive: reading its directory into the
// carshape selectors, the wheel points, the carshape selectors' rules,
// choosing another archive, deleting a carshape's files, the missing-texture
// check and the completion of the "cp_" team textures. Each reports the
// conditions a user should know about with a message; file failures and
// damaged archives end the operation with an Error.
#include <string>

namespace vt {

class Editor;

// readDirectory: refills the directory and the items of lmdSlot0..10 and
// LMDDelTeam; a missing archive is reported (only while LiveUpdates is 1).
// Returns false when there is no usable archive.
bool readDirectory(Editor& ed);

// Wheel points.
void importTyrePositions(Editor& ed);
void exportTyrePositions(Editor& ed);
void defaultTyrePositions(Editor& ed);
// Keeps the table in step with the twelve keys (while updates are on).
void tyreKeysChanged(Editor& ed);

// The default-carshape rule: each lmdSlot t selects the archive's carshape of
// CarshapeNames[t], or the default carshape (item 8) with one message.
void applyCarshapeNames(Editor& ed);
// A carshape selector changed (t = the selector's number).
void lmdSlot9Change(Editor& ed, int team);
// A team-name field changed (t = the field's number).
void lmdSlot0Change(Editor& ed, int team);
// "Change Cars wad Path".
void changeCarswad(Editor& ed);
// "Delete": deletes every file of the carshape chosen in LMDDelTeam.
void update1Wad(Editor& ed);
// Rebuilds the missing-texture list; shows the window when asked to.
void checkMissingTextures(Editor& ed);
// Adds "cp_" textures for carshapes that lack them, copied from the default
// team's texture; rewrites the archive only when something was added.
void addMissingCpTextures(Editor& ed);
// Fills the missing-textures window's list (LMDMissingList) from the list.
void missingTexFormShow(Editor& ed);

} // namespace vt
