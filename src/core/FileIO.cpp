#include "veltrano/core/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <stdexcept>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

namespace fs = std::filesystem;

namespace vt {

std::string systemReason(int err) { return std::strerror(err); }

static FileError fileError(const std::string& what, const std::string& path, int err) {
    return FileError(what + " \"" + path + "\": " + systemReason(err));
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

namespace {
struct Fd {
    int fd = -1;
    ~Fd() { if (fd >= 0) ::close(fd); }
};

// What stands at a path that should hold a file, for the refusal's message.
const char* notAFileReason(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

// Opens a file for reading. Non-blocking, so that a named pipe cannot make
// the open (or a read) wait for a writer; anything but a regular file is
// refused before a byte is read.
void openForReading(Fd& f, const std::string& path, struct stat& st) {
    f.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f.fd < 0) throw fileError("Cannot open file", path, errno);
    if (::fstat(f.fd, &st) != 0) throw fileError("Cannot read file", path, errno);
    if (!S_ISREG(st.st_mode)) throw FileError("Cannot open file \"" + path + "\": " + notAFileReason(st.st_mode));
}

// A buffer of n bytes for the contents of path; running out of memory is
// reported as a failure to read that file.
Bytes bufferFor(const std::string& path, std::uint64_t n) {
    try {
        if (n > std::numeric_limits<std::size_t>::max()) throw std::length_error("too large");
        return Bytes(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw FileError("Cannot read file \"" + path + "\": not enough memory for " + std::to_string(n) + " bytes");
}

void readFully(int fd, std::uint8_t* out, std::size_t n, std::uint64_t offset, const std::string& path) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::pread(fd, out + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw fileError("Cannot read file", path, errno);
        }
        if (r == 0) throw FileError("Cannot read file \"" + path + "\": the file ends before offset " + std::to_string(offset + n));
        done += static_cast<std::size_t>(r);
    }
}

void writeFully(int fd, const std::uint8_t* in, std::size_t n, std::uint64_t offset, const std::string& path) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::pwrite(fd, in + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw fileError("Cannot write file", path, errno);
        }
        done += static_cast<std::size_t>(r);
    }
}
} // namespace

std::string notAFileMessage(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return "Cannot open file \"" + path + "\": " + notAFileReason(st.st_mode);
}

bool fileFound(const std::string& path) {
    if (fileExists(path)) return true;
    if (std::string refusal = notAFileMessage(path); !refusal.empty()) throw FileError(refusal);
    return false;
}

std::uint64_t fileSize(const std::string& path) {
    Fd f;
    struct stat st {};
    openForReading(f, path, st);
    return static_cast<std::uint64_t>(st.st_size);
}

Bytes readFile(const std::string& path) {
    Fd f;
    struct stat st {};
    openForReading(f, path, st);
    Bytes data = bufferFor(path, static_cast<std::uint64_t>(st.st_size));
    readFully(f.fd, data.data(), data.size(), 0, path);
    return data;
}

Bytes readAt(const std::string& path, std::uint64_t offset, std::size_t n) {
    Fd f;
    struct stat st {};
    openForReading(f, path, st);
    if (offset + n < offset || offset + n > static_cast<std::uint64_t>(st.st_size))
        throw FileError("Cannot read file \"" + path + "\": the file ends before offset " + std::to_string(offset + n));
    Bytes data = bufferFor(path, n);
    readFully(f.fd, data.data(), n, offset, path);
    return data;
}

void writeFileAtomic(const std::string& path, std::span<const std::uint8_t> data) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::random_device rd;
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp" + std::to_string(rd() % 1000000))).string();
    Fd f;
    f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f.fd < 0) throw fileError("Cannot create file", path, errno);
    try {
        writeFully(f.fd, data.data(), data.size(), 0, path);
        if (::fsync(f.fd) != 0) throw fileError("Cannot write file", path, errno);
        // Keep the permissions of the file being replaced.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) ::fchmod(f.fd, (st.st_mode & 07777) | S_IWUSR);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    ::close(f.fd);
    f.fd = -1;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw fileError("Cannot write file", path, err);
    }
}

void writeTextFileAtomic(const std::string& path, const std::string& text) {
    writeFileAtomic(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void writeAt(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> data) {
    makeOwnerWritable(path);
    Fd f;
    f.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (f.fd < 0) throw fileError("Cannot open file", path, errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) throw fileError("Cannot read file", path, errno);
    if (static_cast<std::uint64_t>(st.st_size) < offset + data.size())
        throw FileError("Cannot write file \"" + path + "\": the file is too short (" + std::to_string(st.st_size) +
                        " bytes) for the data at offset " + std::to_string(offset));
    writeFully(f.fd, data.data(), data.size(), offset, path);
}

void makeOwnerWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return; // the open that follows reports it
    if (!(st.st_mode & S_IWUSR)) ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

void keepOriginalCopy(const std::string& path) {
    if (!fileExists(path)) return;
    std::string copy = path + ".original";
    if (fileExists(copy)) return;
    // Copied under a temporary name and renamed once complete: a copy cut
    // short (a full disk) must never stand as the untouched original.
    std::random_device rd;
    std::string tmp = copy + ".tmp" + std::to_string(rd() % 1000000);
    std::error_code ec;
    fs::copy_file(path, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(tmp, copy, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        throw FileError("Cannot keep a copy of \"" + path + "\" as \"" + copy + "\": " + ec.message());
    }
}

void swapFileContents(const std::string& a, const std::string& b) {
    Bytes da = readFile(a);
    Bytes db = readFile(b);
    makeOwnerWritable(a);
    makeOwnerWritable(b);
    writeFileAtomic(a, db);
    writeFileAtomic(b, da);
}

void copyFile(const std::string& from, const std::string& to) {
    Bytes d = readFile(from);
    makeOwnerWritable(to);
    writeFileAtomic(to, d);
}

} // namespace vt
