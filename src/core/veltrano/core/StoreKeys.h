#pragma once
// The key table of the main window: every key with its kind, initial value,
// range, items and maximum length.
#include <array>
#include <string>

namespace vt {

class ParameterStore;

extern const std::array<const char*, 11> kTeamOrderNames; // "Ferrari" ... "Prost"
extern const std::array<const char*, 11> kSeasonLabelDesign; // "Ferrari", "Mclaren", ...
// Tyre brand captions by brand index (the up-down position): "Bridgestone", "Michelin", "McLaren".
extern const std::array<const char*, 3> kTyreBrandNames;

// Adds every key of the main window with its initial value.
void registerStoreKeys(ParameterStore& store);

// Keys by family and index, for readability.
inline std::string key(const char* family, int n) { return std::string(family) + std::to_string(n); }

} // namespace vt
