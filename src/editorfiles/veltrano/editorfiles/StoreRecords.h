#pragma once
// Conversions between the store's display values and the raw forms the
// editor's files hold: camera records, T-cam pairs, colours and the cockpit
// floats. Reading a store field that is not a number raises ConversionError
// naming its text.
#include "veltrano/core/ParameterStore.h"

#include <array>
#include <cstdint>
#include <string>

namespace vt {

// Kept in their own namespace: other layers have helpers of the same kind.
namespace records {

using CameraRecord = std::array<std::int16_t, 10>;

// Camera records hold their X, Y, Z either as shown (team files) or doubled
// (the game's own form, used by camera sets).
enum class CameraForm { Shown, Game };

// Keeps the low 16 bits of an integer result, as the game's words do.
std::int16_t wrap16(long long v);

// Builds record r from the store. In the shown form the cockpit's Y is kept
// 5 lower than shown. Record 11 takes its Y and Z from the first team's T-cam.
CameraRecord cameraRecordFromStore(const ParameterStore& store, int record, CameraForm form);
// Shows record r in the camera fields (record 11's Y and Z are not shown).
void showCameraRecord(ParameterStore& store, int record, const CameraRecord& words, CameraForm form);
// The game form of a record read in the shown form.
CameraRecord toGameForm(int record, const CameraRecord& shown);

// Colour words: ColourToRaw and RawToColour of core's GameForms.h.

// Indexes into GameTables::CockpitFloats: steering wheel X, Y, Z, then the
// dashboard X, Y, Z.
enum CockpitFloat { kWheelX = 0, kWheelY, kWheelZ, kDashX, kDashY, kDashZ };

// Converts a float field's value to the float32 the files hold after dividing.
float scaledDown(const ParameterStore& store, const std::string& key, long double divisor);
// Number texts of scaled raw values, rounded half to even.
std::string roundedInt(long double v);
std::string roundedOneDecimal(long double v);

} // namespace records
using namespace records;

} // namespace vt
