#pragma once
// The Import All and Apply All steps of the game files, and their commands,
// as the register function binds them. Errors propagate to the command
// boundary (FileError, FormatError, ConversionError).
#include <string>

namespace vt {

class Editor;

namespace gamefiles {

// Executable tables.
void INCams(Editor& ed);   // the executable's tables and switches
void GetNames(Editor& ed); // the carshape names
void fillCockpit(Editor& ed);
void fillCameras(Editor& ed);
void fillTeamPositions(Editor& ed, int team); // T-cam, helmet, colours, external wheel
void camerasToTables(Editor& ed);
void teamPositionsToTables(Editor& ed, int team);
void writeExecutable(Editor& ed);

// Saved-state file and performance table.
void importSavedState(Editor& ed);
void fillTeamData(Editor& ed, int team); // names, powers, failure rate, gears
void fillDrivers(Editor& ed);
void teamDataToTables(Editor& ed, int team);
void driversToTables(Editor& ed);
void writeSavedState(Editor& ed);

// Tyre brands.
void importTyreBrands(Editor& ed);
void writeTyreBrands(Editor& ed);
void defaultBrands(Editor& ed);
void loadTyreSet(Editor& ed, const std::string& path);

// Team images.
void ImportGPIs(Editor& ed);
// Import All: ImportGPIs, and one message naming the pictures that are missing.
void importTeamImages(Editor& ed);
void swapTeamImages(Editor& ed); // LMDButton11Click
void swapImageFiles(Editor& ed); // Apply All: SwapGPIs
void changeImagesPath(Editor& ed);

} // namespace gamefiles
} // namespace vt
