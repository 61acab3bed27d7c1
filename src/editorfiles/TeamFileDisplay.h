#pragma once
// The display steps shared by the versioned and the old team-file readers.
#include "veltrano/core/Bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Editor;

// Which of a team's values to take.
struct TeamValues {
    bool tcam = true, helmet = true, wheel = true, arm = true, rim = true;
};
// Team t's T-cam, helmet, external-wheel and colour words from the store
// (those that `which` names).
void teamValuesToTables(Editor& ed, int t, TeamValues which = {});
// Shows every team's T-cam, helmet and colour fields (and external wheels
// when the file carries them) from the tables; disables the car-2 swatches.
void showTeamsFromTables(Editor& ed, bool wheels);
// Shows the four tyre positions (x, y, z per tyre, as stored).
void showTyrePositions(Editor& ed, const std::array<float, 12>& xyz);
// Sets team t's tyre brand; false (and nothing changed) when the brand index
// is outside what team t's selector offers.
bool setTyreBrand(Editor& ed, int t, long long brand);
// The carshape name of a 32-byte slot: its first byte, then the rest with
// A-Z in lower case, zero bytes removed; the code page's bytes as UTF-8.
std::string carshapeNameOfSlot(std::string_view raw32);
// Steps 8 and 9 of a load: live updates on, the preview rules of the
// cockpit, tyres, colours and helmets, team 0 previewed, status and redraw.
void finishTeamLoad(Editor& ed);
// Reads a team file of the first, headerless layout (556 or 580 bytes).
void readOldTeamFile(Editor& ed, const std::string& path, const Bytes& data);
// Refuses (FormatError naming the file and the value) a float that `field`
// (a store key) could not show: not finite, or shown beyond the field's
// range. Called for every value of a file before any of it is shown.
void requireShowable(const std::string& path, float v, const std::string& field, const std::string& what);
// The same for the four tyre positions (x, y, z per tyre, shown times 100).
void requireShowableTyrePositions(const std::string& path, const std::array<float, 12>& xyz);
// Tells the user about tyre types that were not applied.
void reportRefusedTyres(Editor& ed, const std::string& path, const std::vector<std::pair<int, long long>>& refused);

} // namespace vt
