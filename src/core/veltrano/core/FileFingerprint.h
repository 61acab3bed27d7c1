#pragma once
// What a file was when last seen, to tell later whether anything changed it.
#include <cstdint>
#include <string>

namespace vt {

// A file as last seen: size, modification time and a hash of its bytes.
struct FileFingerprint {
    bool present = false; // a regular file that could be read
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    // The status change time (no writer can set it back) and the file's
    // identity: with the size and the modification time they tell every
    // write, even one that kept the size and set the time back.
    std::int64_t statusChanged = 0;
    std::uint64_t inode = 0, device = 0;
    std::uint64_t hash = 0;
    bool hashed = false; // false for a quick look (size and time only)
    bool operator==(const FileFingerprint&) const = default;
};

// The file's fingerprint (links followed). withHash false only looks at the
// size, times and identity. Anything but a readable regular file is "not
// present". The hash of a file whose size, times and identity are as when it
// was last hashed is not computed again.
FileFingerprint fingerprintFile(const std::string& path, bool withHash = true);

} // namespace vt
