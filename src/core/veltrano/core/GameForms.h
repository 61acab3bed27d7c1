#pragma once
// Colour words and camera records in the form the game keeps, shared by the
// game's files and the editor's own files (each camera word through the
// FieldCodec of its field).
#include <array>
#include <cstdint>

namespace vt {

class ParameterStore;

// Swatch colour (0x00BBGGRR) against the game's 32-bit colour word (bytes
// blue, green, red, alpha); arm colours carry alpha 255, rim colours 0.
std::uint32_t ColourToRaw(std::uint32_t colour, bool armColour);
std::uint32_t RawToColour(std::uint32_t raw);

// Store column of each word of a camera record (X, Z, Y, direction, pitch,
// roll, four details), and the store row base of record r (105 for 0, r for
// 1..10, 106 for 11).
inline constexpr std::array<int, 10> kCameraColumnOfWord = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
inline int cameraRecordBase(int record) { return record == 0 ? 105 : record == 11 ? 106 : record; }

using CameraWords = std::array<std::int16_t, 10>;
// Record r in the game's form from the camera keys (record 11 takes its Y and
// Z from the first team's T-cam), each word through its field's codec;
// raises ConversionError naming the field for a text that is not a number or
// a value beyond the field's range.
CameraWords cameraRecordFromStore(const ParameterStore& store, int record);
// Shows record r of the game's form in the camera keys (record 11's Y and Z
// are not shown).
void showCameraRecord(ParameterStore& store, int record, const CameraWords& words);

} // namespace vt
