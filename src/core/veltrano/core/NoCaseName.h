#pragma once
// Hashing and comparing names without regard to ASCII letter case, for the
// tables looked up by a field's or a command's name: a lookup takes the
// caller's spelling as it is, with no lower-case copy.
#include <cstddef>
#include <string_view>

namespace vt {

// Not noexcept: the standard tables then keep each name's hash beside it, so
// a lookup compares hashes before names and growing a table hashes no name again.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
};

struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

} // namespace vt
