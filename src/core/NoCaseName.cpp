#include "veltrano/core/NoCaseName.h"

#include <cstdint>
#include <cstring>

namespace vt {

namespace {
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

std::size_t NoCaseHash::operator()(std::string_view s) const {
    // Eight letters at a time with the ASCII lower-case bit set (which folds
    // upper onto lower case, and some punctuation onto other punctuation:
    // harmless for a hash).
    std::uint64_t h = s.size() * 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    auto mix = [&h](std::uint64_t w) {
        h ^= w | 0x2020202020202020ull;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    };
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        mix(w);
    }
    if (i < s.size()) {
        std::uint64_t w = 0; // the last letters, as a little-endian load would give them
        for (std::size_t j = 0; i + j < s.size(); ++j) w |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i + j])) << (8 * j);
        mix(w);
    }
    // Final avalanche (murmur3): the table takes the low bits.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

bool NoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

} // namespace vt
