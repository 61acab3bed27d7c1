#pragma once
#include "veltrano/core/TableFields.h"
// The team file's form of camera records beside the game's form, and the
// indexes of the cockpit floats. Every value goes through its field's
// FieldCodec (core), so a record holds only what its fields can show.
#include <array>
#include <cstdint>

namespace vt {

// Kept in their own namespace: other layers have helpers of the same kind.
namespace records {

using CameraRecord = std::array<std::int16_t, 10>;

// Team files hold a record's X, Y and Z as shown (the cockpit's Y 5 lower
// than shown), its angles and details as the game does.
CameraRecord toShownForm(int record, const CameraRecord& game);
// The game's form of a record read in the shown form; false when its X, Y
// or Z is beyond what the camera fields hold (nothing is wrapped).
bool toGameForm(int record, const CameraRecord& shown, CameraRecord& game);

// Indexes into GameTables::CockpitFloats: steering wheel X, Y, Z, then the
// dashboard X, Y, Z (the fields LMDSW0..2 and LMDDB0..2).
enum CockpitFloat { kWheelX = 0, kWheelY, kWheelZ, kDashX, kDashY, kDashZ };

} // namespace records
using namespace records;

} // namespace vt
