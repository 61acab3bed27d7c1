/*
 * Decodes, checks, truncates and encodes UTF-8 by hand. nextUtf8 reads one letter at a byte offset
 * and returns length 0 for a malformed, overlong, surrogate or out-of-range sequence. isUtf8 and
 * firstLetters walk a string with nextUtf8, and appendUtf8 encodes one code point, which the Wine
 * registry reader uses for decoded UTF-16.
 */
#include "veltrano/core/Utf8.h"

#include <algorithm>

namespace vt {

Utf8Letter nextUtf8(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // i must be below text.size(). An ASCII byte is its own letter, one byte long.
    if (c < 0x80) return {c, 1};
    std::size_t n = 0;
    char32_t v = 0;
    // Lead bytes C0 and C1 could only start an overlong two-byte form, so they are not accepted.
    // Bytes F5..FF and stray continuation bytes fall to the else branch.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; v = c & 0x1Fu; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; v = c & 0x0Fu; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; v = c & 0x07u; }
    else return {};
    // A sequence cut off by the end of the text fails instead of reading past the end.
    if (i + n > text.size()) return {};
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char d = byte(i + k);
        if ((d & 0xC0) != 0x80) return {};
        v = (v << 6) | (d & 0x3Fu);
    }
    // Rejects the overlong three- and four-byte forms that the lead-byte ranges let through (E0 80
    // 80 decodes to 0 and fails), values above U+10FFFF, and UTF-16 surrogates.
    if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF)) return {};
    return {v, n};
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = nextUtf8(text, i).length;
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string_view firstLetters(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    // An invalid byte still counts as one letter of one byte, so the loop always moves forward. A
    // valid sequence is never split: "é!" with n=1 gives the two bytes of é.
    for (; i < text.size() && n > 0; --n) i += std::max<std::size_t>(nextUtf8(text, i).length, 1);
    return text.substr(0, i);
}

// Writes the shortest form for each range, e.g. U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace vt
