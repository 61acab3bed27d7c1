#pragma once
// Small archives built byte by byte, independently of the program's writer:
// entries are laid out in directory order right after the directory unless
// the fixture gives its own offsets.
#include "veltrano/core/Bytes.h"

#include <fstream>
#include <string>
#include <vector>

namespace vt::test {

struct FixtureEntry {
    std::string name; // stored name (NULs allowed)
    std::string data;
};

inline Bytes wadBytes(const std::vector<FixtureEntry>& entries) {
    ByteWriter w;
    w.i32(static_cast<std::int32_t>(entries.size()));
    std::size_t at = 4 + 136 * entries.size();
    for (const auto& e : entries) {
        w.slot(e.name, 128);
        w.i32(static_cast<std::int32_t>(at));
        w.i32(static_cast<std::int32_t>(e.data.size()));
        at += e.data.size();
    }
    for (const auto& e : entries) w.text(e.data);
    return std::move(w.data());
}

inline void writeBytes(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline Bytes readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

} // namespace vt::test
