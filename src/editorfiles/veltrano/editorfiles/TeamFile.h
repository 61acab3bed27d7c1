#pragma once
// Team files (".car"): the parts of a team set-up chosen in the
// save-selection dialog. A 20-byte header (version 4 and nine masks) is
// followed by the selected entries section by section, highest index first
// (carshape names lowest team first). Version 3 files (no external wheels,
// no carshape names) and the old headerless 556/580-byte files are read too.
#include "veltrano/core/Bytes.h"
#include "veltrano/editorfiles/SaveSelection.h"

#include <string>

namespace vt {

class Editor;

constexpr int kTeamFileVersion = 4;

// The bytes of a version-4 team file holding the selected entries, taken
// from the store and the cockpit floats through the field codecs. Raises
// ConversionError naming a selected field that is not a number or beyond
// its range (so no file is saved that could not load), and Error for a
// carshape name that does not fit its 32 bytes.
Bytes buildTeamFile(const Editor& ed, const SaveSelection& selection);

// Reads a team file into the tables and the store, runs the preview rules
// and makes the first team the previewed team. Raises FileError naming the
// file when it cannot be read or ends before the sections it announces, and
// FormatError when its masks name records or teams that do not exist; in
// both cases nothing has been changed. Live updates are on again afterwards.
void readTeamFile(Editor& ed, const std::string& path);

// The number of bytes the sections of a versioned file need after the header.
std::size_t teamFileSectionBytes(int version, const SaveSelection& selection);

} // namespace vt
