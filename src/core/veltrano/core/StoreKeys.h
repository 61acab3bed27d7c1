#pragma once
// The key table of the main window: every key with its kind, initial value,
// range, items and maximum length.
#include <array>
#include <charconv>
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
// Built in one step: the family and the number's digits written straight
// into the result, which stays within the short-string buffer for most keys.
inline std::string key(const char* family, int n) {
    char digits[12];
    auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    std::size_t f = std::char_traits<char>::length(family);
    std::string k;
    k.reserve(f + count);
    k.append(family, f);
    k.append(digits, count);
    return k;
}

} // namespace vt
