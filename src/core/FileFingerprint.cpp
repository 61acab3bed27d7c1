/*
 * Reads a regular file's size, change times, inode and device through one non-blocking open and,
 * on request, a hash of its content. Hashes are kept per path string in a process-wide map under a
 * mutex. A later call returns the kept fingerprint while every stat field still matches; otherwise
 * it reads the whole file through ByteHash and stores the result if the read succeeded. The lock
 * is held only for the lookup and the store, never during the read.
 */
#include "veltrano/core/FileFingerprint.h"

#include "veltrano/core/FileIO.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace vt {

namespace {
// A fast hash of the bytes, eight at a time: it tells a changed file from
// an unchanged one, nothing more.
struct ByteHash {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    // Each call mixes whole 8-byte words, then one zero-padded tail, even an empty one, so the
    // result depends on how the bytes are split across calls.
    void add(const std::uint8_t* p, std::size_t n) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, p + i, n - i);
        // A tail holds at most 7 bytes, so its top byte is free for the length: a single zero byte
        // mixes as length 1, not as an empty tail.
        mix(tail ^ (static_cast<std::uint64_t>(n - i) << 56));
    }
    void mix(std::uint64_t w) {
        h ^= w * 0x9E3779B97F4A7C15ull;
        h = ((h << 31) | (h >> 33)) * 0xC2B2AE3D27D4EB4Full;
    }
};

bool sameVersion(const FileFingerprint& a, const FileFingerprint& b) {
    return a.size == b.size && a.modified == b.modified && a.statusChanged == b.statusChanged && a.inode == b.inode &&
           a.device == b.device;
}

// The files hashed so far, each as it was then.
std::mutex hashedLock;
std::unordered_map<std::string, FileFingerprint> hashed;

} // namespace

FileFingerprint fingerprintFile(const std::string& path, bool withHash) {
    FileFingerprint f;
    if (path.empty()) return f;
    // Never waits on a pipe; anything but a regular file counts as absent.
    Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int fd = file.fd;
    if (fd < 0) return f;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return f;
    f.size = static_cast<std::uint64_t>(st.st_size);
    f.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    f.statusChanged = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    f.inode = static_cast<std::uint64_t>(st.st_ino);
    f.device = static_cast<std::uint64_t>(st.st_dev);
    f.present = true;
    if (!withHash) return f;
    {
        std::lock_guard<std::mutex> lock(hashedLock);
        auto known = hashed.find(path);
        if (known != hashed.end() && sameVersion(known->second, f)) return known->second;
    }
    ByteHash h;
    // Left unset: every byte used is read first.
    const std::size_t bufSize = static_cast<std::size_t>(std::min<std::uint64_t>(f.size + 1, 1 << 20));
    auto buf = std::make_unique_for_overwrite<std::uint8_t[]>(bufSize);
    std::uint64_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buf.get(), bufSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A failed read clears present, which also keeps this result out of the map.
            f.present = false;
            break;
        }
        if (n == 0) break;
        h.add(buf.get(), static_cast<std::size_t>(n));
        total += static_cast<std::uint64_t>(n);
    }
    f.hash = h.h ^ total;
    f.hashed = f.present;
    if (f.hashed) {
        std::lock_guard<std::mutex> lock(hashedLock);
        hashed[path] = f;
    }
    return f;
}

} // namespace vt
