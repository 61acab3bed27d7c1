#include "veltrano/gamefiles/Conversions.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/NumberText.h"

#include <cmath>
#include <limits>

namespace vt {

namespace {
// Per cockpit float: scale, offset added before rounding, offset added after.
struct CockpitRule {
    long double scale, before, after;
};
const CockpitRule kCockpit[6] = {
    {100, 0, 0},  // steering wheel X
    {100, 0, 90}, // steering wheel Y
    {100, 0, 0},  // steering wheel Z
    {200, 0.6L, 0}, // dashboard X
    {100, 0, 63}, // dashboard Y
    {200, 0, 3},  // dashboard Z
};

// A value that float32 cannot hold is refused rather than stored as
// infinity.
float toFloat32(long double v) {
    if (std::isnan(v) || std::fabs(v) > static_cast<long double>(std::numeric_limits<float>::max()))
        throw ConversionError("'" + formatFloat(v) + "' is out of the range of the game's numbers");
    return static_cast<float>(v);
}
} // namespace

std::string cockpitDisplay(int i, float raw) {
    const auto& r = kCockpit[i];
    return formatFloat(roundHalfEven(r.scale * static_cast<long double>(raw) + r.before, 1) + r.after);
}

float cockpitRaw(int i, long double value) {
    const auto& r = kCockpit[i];
    return toFloat32((value - r.after - r.before) / r.scale);
}

int tcamYDisplay(std::int16_t raw) { return (raw - 160) / 2; }
int tcamZDisplay(std::int16_t raw) { return (raw + 122) / 2; }
std::int16_t tcamYRaw(long long value) { return static_cast<std::int16_t>(low16(2 * value + 160)); }
std::int16_t tcamZRaw(long long value) { return static_cast<std::int16_t>(low16(2 * value - 122)); }

std::string helmetDisplay(float raw) { return formatInt(roundToInt(100 * static_cast<long double>(raw))); }
float helmetRaw(long double value) { return toFloat32(value / 100); }

std::string extWheelDisplay(float raw) { return formatFloat(roundHalfEven(200 * static_cast<long double>(raw), 1)); }
float extWheelRaw(long double value) { return toFloat32(value / 200); }

int powerDisplay(std::uint16_t raw) { return static_cast<int>(raw) - kPowerOffset; }
std::uint16_t powerRaw(long long value) { return low16(value + kPowerOffset); }

} // namespace vt
