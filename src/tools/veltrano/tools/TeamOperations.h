#pragma once
// The team data operation of the Carshapes page: copy one team slot onto
// another, or swap two slots, with everything that belongs to a slot
// (carshape, car-1 colours, positions, tyre brand, names, powers, failure,
// gears, both drivers' data) and, for a swap, the teams' images.
#include <array>
#include <string>

namespace vt {

class Editor;

// Binds LMDTeamOpChange (rule of LMDTeamOp and command) and LMDApplyClick.
// The operation does nothing unless both teams are chosen; it reports
// nothing. A field that does not convert while the tables are brought up to
// date raises ConversionError; the writes made before it stand.
void registerTeamOperations(Editor& ed);

} // namespace vt
