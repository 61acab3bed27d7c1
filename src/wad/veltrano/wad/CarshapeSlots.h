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

// Wheel points. The import reads them from the collision mesh into the
// table and LMDTP1..12, falling back to the defaults (with a message) when
// there is no archive; the export writes the table back into the collision
// mesh as it lies now, touching nothing else; a damaged archive is reported
// and left alone.
void importTyrePositions(Editor& ed);
void exportTyrePositions(Editor& ed);
// The built-in points into the keys and the table; status "Default Tyre Positions".
void defaultTyrePositions(Editor& ed);
// The table from the twelve keys (ConversionError when one is not a number).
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
