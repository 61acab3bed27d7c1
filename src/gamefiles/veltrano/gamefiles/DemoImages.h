#pragma once
// Generated team images for the demo installation: a driver portrait in the
// team's colours with the driver's race number, and a grid car in the team's
// colours with the team's number. Different for every driver and team.
#include "veltrano/core/ParameterStore.h"

namespace vt {

// Driver d (0..21), 256 x 256.
RgbImage demoDriverImage(int driver);
// Team t (0..10), 200 x 49.
RgbImage demoGridImage(int team);

} // namespace vt
