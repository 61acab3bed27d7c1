#pragma once
#include "veltrano/core/ParameterStore.h"

#include <string>
#include <string_view>

namespace vt {

// The row base of any camera key number (the camera-row rule).
int cameraRowBase(int n);
// SetCamValue: ignores 116 and 126; otherwise LMDEdit<n> := shortest general form of x.
void setCamValue(ParameterStore& store, int n, long double x);
// Whole numbers (every camera value), written without a float conversion.
void setCamValue(ParameterStore& store, int n, long long x);
inline void setCamValue(ParameterStore& store, int n, int x) { setCamValue(store, n, static_cast<long long>(x)); }
// LMDEdit<n> := text, ignoring 116 and 126 as setCamValue does.
void setCamText(ParameterStore& store, int n, std::string_view text);
// CamValue: 116 -> LMDTC0, 126 -> LMDTC20, else the integer of LMDEdit<n>.
int camValue(const ParameterStore& store, int n);

// Mister: title-casing of team names for labels.
std::string mister(const std::string& text);

} // namespace vt
