#pragma once
// The driver selectors, the driver name and number rules, and the swaps of
// two drivers (with all their data and images) or of two drivers' images.
namespace vt {

class Editor;

// BuildDriverList: the four driver selectors (SwapDrivers1/2, SwapD1/2) get
// the title-cased driver names, select drivers 0 and 1; then PerfCalc
// (whose ConversionError propagates).
void buildDriverList(Editor& ed);
// The same, but giving every selector back the driver it had chosen and
// without recalculating the list.
void rebuildDriverSelectorsKeepingChoice(Editor& ed);

// Binds LMDDriverChange (LMDDN), LMDNB0Change (LMDNB), the commands
// BuildDriverList, SwapDriversButtonClick, LMDButton12Click and the import
// step BuildDriverSelectors. Swaps without two chosen drivers do nothing.
void registerDriverOperations(Editor& ed);

} // namespace vt
