/*
 * Converts between a single-byte code page and UTF-8 through one 32-entry table for bytes
 * 0x80..0x9F; every other byte stands for the code point of the same value. Decoding cannot fail.
 * Encoding returns nullopt at the first character that has no byte, and when refused is given it
 * receives that character's UTF-8 text.
 */
#include "veltrano/core/CodePage.h"

#include "veltrano/core/Utf8.h"

#include <array>
#include <cstdint>

namespace vt {

namespace {
// Bytes 0x80..0x9F; the unassigned ones stand for themselves.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t letterOf(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

std::optional<unsigned char> byteOf(char32_t c) {
    // Code points below 0x80 and in 0xA0..0xFF map straight across, and anything else is found by
    // a linear search of the table or refused.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

} // namespace

std::string codePageToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) appendUtf8(out, letterOf(static_cast<unsigned char>(b)));
    return out;
}

std::optional<std::string> utf8ToCodePage(std::string_view utf8, std::string* refused) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto [c, n] = nextUtf8(utf8, i);
        // A length of 0 from nextUtf8 marks an undecodable sequence, which is refused like an
        // unmappable character; refused then gets one byte, so it is never empty.
        std::optional<unsigned char> b = n ? byteOf(c) : std::nullopt;
        if (!b) {
            if (refused) *refused = std::string(utf8.substr(i, n ? n : 1));
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*b));
        // Here n is nonzero, because a zero length already returned above, so the loop always
        // moves forward.
        i += n;
    }
    return out;
}

} // namespace vt
