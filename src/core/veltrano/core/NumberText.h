#pragma once
// Numbers as the store keeps them: integers as plain decimal text, floats in
// the shortest general form (up to 15 significant digits, no trailing zeros,
// "." as separator whatever the locale).
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

std::string formatInt(long long v);
// formatInt's text held in place, for writes that compare before they copy.
class IntText {
public:
    explicit IntText(long long v)
        : size_(static_cast<std::size_t>(std::to_chars(buf_, buf_ + sizeof buf_, v).ptr - buf_)) {}
    operator std::string_view() const { return {buf_, size_}; }

private:
    char buf_[24];
    std::size_t size_; // a length, not an end pointer, so that copies stay whole
};
// Shortest general form of a float, up to 15 significant digits.
std::string formatFloat(long double v);
// Rounds to d decimals, halves to the even neighbour, in extended precision.
long double roundHalfEven(long double v, int decimals);
// Rounds to an integer, halves to the even neighbour. NaN gives 0; values
// beyond the range of long long give its nearest end.
long long roundToInt(long double v);

// Conversions that raise ConversionError naming the text.
int parseInt(const std::string& text);
long double parseFloat(const std::string& text);
// Non-throwing variants.
bool tryParseInt(const std::string& text, int& out);
bool tryParseFloat(const std::string& text, long double& out);

} // namespace vt
