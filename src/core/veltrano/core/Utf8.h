#pragma once
// UTF-8, the form every text takes inside the program (names read from the
// game's code page, Wine's registry and file names alike).
#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// The letter starting at text[i] and its length in bytes; length 0 where the
// bytes there are no valid UTF-8 sequence (cut short, overlong forms,
// surrogates, beyond U+10FFFF).
struct Utf8Letter {
    char32_t letter = 0;
    std::size_t length = 0;
};
Utf8Letter nextUtf8(std::string_view text, std::size_t i);

// Whether the whole text is valid UTF-8.
bool isUtf8(std::string_view text);
// The first n letters of valid UTF-8 text (all of it when it has fewer).
std::string_view firstLetters(std::string_view text, std::size_t n);

// Appends the letter's UTF-8 bytes.
void appendUtf8(std::string& out, char32_t letter);

} // namespace vt
