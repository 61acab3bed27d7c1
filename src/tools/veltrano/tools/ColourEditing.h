#pragma once
// Arm and rim colour swatches: a click selects the swatch's team, a double
// click edits the colour in the colour dialog.
//
// Commands (sender = the swatch key, "PanelAC3", "PanelRC27" ...):
//   LMDColor0Change  selects the swatch's team (also run by loaders and defaults)
//   EditColor        colour dialog; confirmed pure black is stored as 1, 1, 1
// A disabled swatch (the second car's) is left alone.
#include <cstdint>
#include <string>

namespace vt {

class Editor;

// The custom colour offered by the dialog for a swatch colour: "colorA="
// and the colour value as six upper-case hexadecimal digits (blue first).
std::string customColourEntry(std::uint32_t colour);

void registerColourEditing(Editor& ed);

} // namespace vt
