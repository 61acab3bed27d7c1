#pragma once
// How the raw values of the game files turn into the numbers the window
// shows, and back. Display values come as number text (shortest general
// form); raw values are what the files hold. The conversions of text into
// numbers happen before (ParameterStore, which raises ConversionError); the
// float conversions back raise ConversionError for a value float32 cannot
// hold, the integer ones keep the low bits.
#include "veltrano/core/GameForms.h"

#include <cstdint>
#include <string>

namespace vt {

// Cockpit floats, index as in GameTables::CockpitFloats (steering wheel X,
// Y, Z, dashboard X, Y, Z; the fields LMDSW0..2, LMDDB0..2).
std::string cockpitDisplay(int index, float raw);
float cockpitRaw(int index, long double value);

// T-cam positions (LMDTC t is Y, LMDTC t+20 is Z).
int tcamYDisplay(std::int16_t raw);
int tcamZDisplay(std::int16_t raw);
std::int16_t tcamYRaw(long long value);
std::int16_t tcamZRaw(long long value);

// Helmet positions (LMDHP): hundredths, shown as integers.
std::string helmetDisplay(float raw);
float helmetRaw(long double value);
// External steering-wheel positions (LMDEW): two-hundredths, one decimal.
std::string extWheelDisplay(float raw);
float extWheelRaw(long double value);

// Camera record words (cameraDisplay, cameraRaw; chase values use column 0)
// and colour words (ColourToRaw, RawToColour) are in core's GameForms.h.

// Power in BHP against the performance table's raw value.
inline constexpr int kPowerOffset = 32817;
int powerDisplay(std::uint16_t raw);
std::uint16_t powerRaw(long long value);

// The low 16 or 8 bits of a value too wide for its field.
inline std::uint16_t low16(long long v) { return static_cast<std::uint16_t>(static_cast<unsigned long long>(v) & 0xFFFFu); }
inline std::uint8_t low8(long long v) { return static_cast<std::uint8_t>(static_cast<unsigned long long>(v) & 0xFFu); }

} // namespace vt
