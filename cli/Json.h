#pragma once
// Small helpers that write JSON text. Strings are written as UTF-8; bytes that
// do not form valid UTF-8 (game texts are single-byte Windows text) are written
// as the code point of the same value, so that the output is always valid JSON.
#include <string>
#include <vector>

namespace vt::cli {

// A JSON string literal, quotes included.
std::string jsonString(const std::string& text);
// A JSON number for a float; "null" for infinities and NaN.
std::string jsonNumber(long double v);
// A JSON array of string literals.
std::string jsonStringArray(const std::vector<std::string>& items);

} // namespace vt::cli
