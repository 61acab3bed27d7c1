#pragma once
// Conversions between the store's display values and the forms the game
// keeps, shared by the game's files and the editor's own files: colour words
// and camera records.
#include <array>
#include <cstdint>

namespace vt {

class ParameterStore;

// Swatch colour (0x00BBGGRR) against the game's 32-bit colour word (bytes
// blue, green, red, alpha); arm colours carry alpha 255, rim colours 0.
std::uint32_t ColourToRaw(std::uint32_t colour, bool armColour);
std::uint32_t RawToColour(std::uint32_t raw);

// A camera record word of store column k: X, Y, Z doubled, angles times 182
// (display divides, truncating); raw words keep the low 16 bits.
int cameraDisplay(int column, std::int16_t raw);
std::int16_t cameraRaw(int column, long long value);

// Store column of each word of a camera record (X, Z, Y, direction, pitch,
// roll, four details), and the store row base of record r (105 for 0, r for
// 1..10, 106 for 11).
inline constexpr std::array<int, 10> kCameraColumnOfWord = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
inline int cameraRecordBase(int record) { return record == 0 ? 105 : record == 11 ? 106 : record; }

using CameraWords = std::array<std::int16_t, 10>;
// Record r in the game's form from the camera keys (record 11 takes its Y and
// Z from the first team's T-cam); raises ConversionError on a field that is
// not a number.
CameraWords cameraRecordFromStore(const ParameterStore& store, int record);
// Shows record r of the game's form in the camera keys.
void showCameraRecord(ParameterStore& store, int record, const CameraWords& words);

} // namespace vt
