/*
 * Wraps POSIX file calls so that each failure becomes a FileError naming the path and the system's
 * reason. Reads open without blocking and refuse anything but a regular file before reading. A
 * whole-file write goes to a hidden temporary beside the target, created exclusively under a
 * random suffix and filled by a callback. The temporary then gets its permissions, is optionally
 * flushed, and is renamed over the name; leftoverTarget recognises such temporaries. FolderFiles
 * lists a folder once and resolves names in it exactly or without regard to case. faultseam points
 * before writes, flushes and renames can stand in an error code for the real call.
 */
#include "veltrano/core/FileIO.h"

#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <stdexcept>
#include <random>
#include <vector>
#include <functional>
#include <sys/types.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

namespace fs = std::filesystem;

namespace vt {

// Only a non-negative descriptor is closed; code that closes one itself sets fd to -1 first, so it
// is not closed twice.
Fd::~Fd() {
    if (fd >= 0) ::close(fd);
}

std::string systemReason(int err) { return std::strerror(err); }

// For example, ("Cannot open file", "a.txt", ENOENT) gives Cannot open file "a.txt": followed by
// the system's text for ENOENT.
static FileError fileError(const std::string& what, const std::string& path, int err) {
    return FileError(what + " \"" + path + "\": " + systemReason(err));
}

// The error_code overload never throws: a failed check counts as false. A link counts by what it
// leads to.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

namespace {
// "a.txt" has an empty parent and gives "."; "/x" gives "/".
std::string folderOfPath(const std::string& p) {
    std::string f = fs::path(p).parent_path().string();
    return f.empty() ? "." : f;
}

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
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal. The descriptor goes
    // into the caller's Fd before any check can throw, so it is closed on every path.
    f.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f.fd < 0) throw fileError("Cannot open file", path, errno);
    if (::fstat(f.fd, &st) != 0) throw fileError("Cannot read file", path, errno);
    if (!S_ISREG(st.st_mode)) throw FileError("Cannot open file \"" + path + "\": " + notAFileReason(st.st_mode));
}

// A buffer of n bytes for the contents of path; running out of memory is
// reported as a failure to read that file.
Bytes bufferFor(const std::string& path, std::uint64_t n) {
    try {
        // Where size_t is narrower than 64 bits, a larger size takes the same path as a failed
        // allocation.
        if (n > std::numeric_limits<std::size_t>::max()) throw std::length_error("too large");
        return Bytes(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw FileError("Cannot read file \"" + path + "\": not enough memory for " + std::to_string(n) + " bytes");
}

// pread at explicit offsets ignores the file position and loops over short reads. A zero read
// means the file ended early: for offset 100, n 50 and a 120-byte file, 20 bytes arrive, then 0,
// and the error names offset 150.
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

// Same loop as readFully, for writes, with no faultseam point, unlike writeAllAt.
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

// Empty when the path is empty, nothing stands there (stat fails), or it is a regular file. stat
// follows links, so a link to a folder is reported as a folder.
std::string notAFileMessage(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return "Cannot open file \"" + path + "\": " + notAFileReason(st.st_mode);
}

// Trailing slashes go, but a lone "/" stays: "a//" becomes "a". A folder that cannot be opened
// leaves listed_ false, and find then checks each path directly.
FolderFiles::FolderFiles(const std::string& folder) {
    folder_ = resolveCaseInsensitive(folder);
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    DIR* d = ::opendir(folder_.empty() ? "." : folder_.c_str());
    if (!d) return;
    listed_ = true;
    while (const dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        Listed l{name, e->d_type};
        exact_.emplace(name, l);
        // exact_ uses emplace too, so a duplicate key keeps its first entry in both maps.
        folded_.emplace(foldCase(name), l); // keeps the first one listed
    }
    ::closedir(d);
}

FolderFiles::File FolderFiles::find(const std::string& name) const {
    File f;
    // An empty folder gives the bare name, "/" gives "/name", and any other folder gives folder +
    // "/" + name.
    auto join = [this](const std::string& n) {
        if (folder_.empty()) return n;
        return folder_ == "/" ? "/" + n : folder_ + "/" + n;
    };
    // What a stat of the path says, from the listing where it tells.
    auto check = [&f](unsigned char type) {
        struct stat st {};
        mode_t mode;
        switch (type) {
        case DT_REG: mode = S_IFREG; break;
        case DT_DIR: mode = S_IFDIR; break;
        case DT_FIFO: mode = S_IFIFO; break;
        case DT_SOCK: mode = S_IFSOCK; break;
        case DT_CHR: mode = S_IFCHR; break;
        case DT_BLK: mode = S_IFBLK; break;
        default: // a link (followed, as a stat does) or a type the listing does not give
            // When this stat fails, regular and notAFile keep their defaults.
            if (::stat(f.path.c_str(), &st) != 0) return;
            mode = st.st_mode;
        }
        f.regular = S_ISREG(mode);
        if (!f.regular) f.notAFile = "Cannot open file \"" + f.path + "\": " + notAFileReason(mode);
    };
    // Names that are empty, dot names, or names holding a separator are not looked up in the
    // listing; neither is any name when the folder was not listed. Each such path is checked on
    // disk instead.
    if (!listed_ || name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        f.path = resolveCaseInsensitive(joinPath(folder_, name));
        f.regular = fileExists(f.path);
        f.notAFile = notAFileMessage(f.path);
        return f;
    }
    // The name as given when something stands there (a link that leads
    // nowhere does not count), else the first listed name that matches it
    // without regard to case, else the name as given.
    if (auto e = exact_.find(name); e != exact_.end()) {
        f.path = join(name);
        struct stat st {};
        // A link, or an entry of unknown type, counts only if stat reaches something; a dangling
        // link falls through to the case-folded lookup.
        bool link = e->second.type == DT_LNK || e->second.type == DT_UNKNOWN;
        if (!link || ::stat(f.path.c_str(), &st) == 0) {
            check(e->second.type);
            return f;
        }
    }
    if (auto l = folded_.find(foldCase(name)); l != folded_.end()) {
        f.path = join(l->second.name);
        check(l->second.type);
        return f;
    }
    // Nothing matches: the name as given, with regular left at its default and no refusal message.
    f.path = join(name);
    return f;
}

// True for a regular file, false when nothing stands there, and a throw when something else does.
bool fileFound(const std::string& path) {
    if (fileExists(path)) return true;
    if (std::string refusal = notAFileMessage(path); !refusal.empty()) throw FileError(refusal);
    return false;
}

// Goes through openForReading, so a pipe or a folder is refused just as a read would be.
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
    // A large file made mostly of holes declares far more bytes than it
    // stores: none of the files the program reads whole is one, and reading
    // it would take memory its content does not justify.
    const auto size = static_cast<std::uint64_t>(st.st_size), stored = static_cast<std::uint64_t>(st.st_blocks) * 512;
    // st_blocks counts 512-byte units. A 100 MiB file that stores 10 MiB is over the 64 MiB
    // threshold and below its eighth, 12.5 MiB, so it is refused; any file of 64 MiB or less is
    // read.
    if (size > (std::uint64_t{64} << 20) && stored < size / 8)
        throw FileError("Cannot read file \"" + path + "\": it declares " + std::to_string(size) + " bytes but stores only " +
                        std::to_string(stored) + " (a sparse file); it was not read");
    Bytes data = bufferFor(path, static_cast<std::uint64_t>(st.st_size));
    // Exactly the size fstat gave is read, so a file that shrinks meanwhile ends in the "ends
    // before offset" error.
    readFully(f.fd, data.data(), data.size(), 0, path);
    return data;
}

Bytes readAt(const std::string& path, std::uint64_t offset, std::size_t n) {
    Fd f;
    struct stat st {};
    openForReading(f, path, st);
    // The first test catches a sum that wraps past 2^64. For offset 10, n 5 and a 12-byte file, 15
    // exceeds 12 and the error names offset 15.
    if (offset + n < offset || offset + n > static_cast<std::uint64_t>(st.st_size))
        throw FileError("Cannot read file \"" + path + "\": the file ends before offset " + std::to_string(offset + n));
    Bytes data = bufferFor(path, n);
    readFully(f.fd, data.data(), n, offset, path);
    return data;
}

void writeFileWhole(const std::string& path, const std::function<void(int fd)>& produce) {
    std::string folder = folderOfPath(path);
    Fd dir;
    // The temporary and the rename both go through this one folder descriptor, which closes on
    // return.
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) throw fileError("Cannot create file", path, errno);
    writeFileWholeAt(dir.fd, fs::path(path).filename().string(), path, produce);
}

void writeFileWholeAt(int dirFd, const std::string& name, const std::string& shown, const std::function<void(int fd)>& produce,
                      bool flush) {
    // Only a single path component is accepted, since the name is used relative to dirFd.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw FileError("Cannot write file \"" + shown + "\": not a plain file name");
    std::string temp;
    Fd f;
    f.fd = createTempAt(dirFd, name, shown, temp);
    try {
        produce(f.fd);
        // The new file keeps the permissions of the file it replaces, made
        // writable for its owner; a new file gets the usual ones.
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW: a link standing at the name is not regular, so the new file gets
        // 0644 rather than the permissions of the link's target. The fchmod results are not
        // checked.
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::fchmod(f.fd, (st.st_mode & 07777) | S_IWUSR);
        else
            ::fchmod(f.fd, 0644);
        // The data is flushed before the rename, so the name never points at contents still
        // unwritten to disk.
        if (flush) flushFile(f.fd, shown);
        ::close(f.fd);
        // Closed before the rename; -1 keeps the Fd destructor from closing it again.
        f.fd = -1;
        int err = faultseam::faultPoint(faultseam::Op::Rename);
        if (err == 0 && ::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) err = errno;
        if (err) throw fileError("Cannot write file", shown, err);
    } catch (...) {
        ::unlinkat(dirFd, temp.c_str(), 0);
        throw;
    }
    // The folder is flushed after the rename so that the new name itself is recorded on disk.
    if (flush) flushFolderFd(dirFd, folderOfPath(shown));
}

void flushFileSystem(int dirFd, const std::string& shown) {
    // syncfs flushes the whole file system that holds dirFd, not just that folder.
    if (::syncfs(dirFd) != 0) throw fileError("Cannot flush folder", shown, errno);
}

void writeFileAtomic(const std::string& path, std::span<const std::uint8_t> data) {
    writeFileWhole(path, [&](int fd) { writeAllAt(fd, data.data(), data.size(), 0, path); });
}

void writeTextFileAtomic(const std::string& path, const std::string& text) {
    writeFileAtomic(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Overwrites bytes in place and never extends the file: a 10-byte write at offset 95 into a
// 100-byte file is refused. The owner is made able to write first, since O_RDWR needs it.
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
    // The chmod result is not checked; stat follows links, so a link's target is the file changed.
    if (::stat(path.c_str(), &st) != 0) return; // the open that follows reports it
    if (!(st.st_mode & S_IWUSR)) ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

bool isLeftoverName(const std::string& fileName) {
    return !leftoverTarget(fileName).empty();
}

std::string leftoverTarget(const std::string& fileName) {
    static const std::string kMark = ".vt-new-";
    // Matches "." + name + ".vt-new-" + a suffix of kTempSuffixLength characters from 0-9 and a-z,
    // as createTempAt builds it, with a name of at least one character. ".cars.wad.vt-new-" plus
    // such a suffix gives "cars.wad"; anything else gives an empty string.
    if (fileName.size() < 1 + 1 + kMark.size() + kTempSuffixLength || fileName[0] != '.') return {};
    std::size_t mark = fileName.size() - kTempSuffixLength - kMark.size();
    if (fileName.compare(mark, kMark.size(), kMark) != 0) return {};
    for (std::size_t i = mark + kMark.size(); i < fileName.size(); ++i)
        if (!((fileName[i] >= '0' && fileName[i] <= '9') || (fileName[i] >= 'a' && fileName[i] <= 'z'))) return {};
    return fileName.substr(1, mark - 1);
}

int createTempAt(int dirFd, const std::string& name, const std::string& shown, std::string& tempName) {
    // Seeded once per thread: opening the system's random source for every
    // temporary took longer than writing a small file. The names need only
    // differ: the exclusive create refuses whatever stands under one (a
    // planted file or link), and the next name is tried.
    thread_local std::mt19937_64 rd{[] {
        std::random_device dev;
        return (static_cast<std::uint64_t>(dev()) << 32) ^ dev() ^ static_cast<std::uint64_t>(::getpid());
    }()};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Up to 100 names. O_EXCL with O_NOFOLLOW fails with EEXIST on any existing name, a link
    // included, and the next name is tried; any other error stops at once. Mode 0600 holds until
    // the caller sets the final permissions.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (std::size_t i = 0; i < kTempSuffixLength; ++i) suffix.push_back(kDigits[rd() % 36]);
        tempName = "." + name + ".vt-new-" + suffix;
        int fd = ::openat(dirFd, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) throw fileError("Cannot create a file beside", shown, errno);
    }
    // All 100 names were taken, so the error is reported as EEXIST.
    throw fileError("Cannot create a file beside", shown, EEXIST);
}

int createTempBeside(const std::string& target, std::string& tempPath) {
    fs::path t(target);
    std::string folder = folderOfPath(target);
    Fd dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) throw fileError("Cannot create a file beside", target, errno);
    std::string name;
    int fd = createTempAt(dir.fd, t.filename().string(), target, name);
    tempPath = (fs::path(folder) / name).string();
    // Without a folder part, folderOfPath gave ".", and the bare name is returned instead of
    // "./name". The folder descriptor closes on return; the caller owns the returned one.
    if (t.parent_path().empty()) tempPath = name;
    return fd;
}

void writeAllAt(int fd, const std::uint8_t* data, std::size_t n, std::uint64_t offset, const std::string& path) {
    std::size_t done = 0;
    while (done < n) {
        // The fault point is checked before every chunk, so an injected failure can land partway
        // through the data.
        if (int err = faultseam::faultPoint(faultseam::Op::Write)) throw fileError("Cannot write file", path, err);
        ssize_t r = ::pwrite(fd, data + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw fileError("Cannot write file", path, errno);
        }
        done += static_cast<std::size_t>(r);
    }
}

void flushFile(int fd, const std::string& path) {
    int err = faultseam::faultPoint(faultseam::Op::Flush);
    // With physical flushes skipped, fsync is not called, but the fault point still applies.
    if (err == 0 && !faultseam::physicalFlushesSkipped() && ::fsync(fd) != 0) err = errno;
    if (err) throw fileError("Cannot write file", path, err);
}

void renameFile(const std::string& from, const std::string& to) {
    int err = faultseam::faultPoint(faultseam::Op::Rename);
    if (err == 0 && ::rename(from.c_str(), to.c_str()) != 0) err = errno;
    if (err) throw fileError("Cannot write file", to, err);
}

void flushFolder(const std::string& folder) {
    int err = faultseam::faultPoint(faultseam::Op::Flush);
    Fd f;
    if (err == 0) {
        // An empty folder means the current one. EINVAL from fsync on a folder is not an error:
        // some file systems do not support flushing folders.
        f.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (f.fd < 0) err = errno;
        else if (!faultseam::physicalFlushesSkipped() && ::fsync(f.fd) != 0 && errno != EINVAL) err = errno;
    }
    if (err) throw fileError("Cannot write folder", folder, err);
}

void flushFolderFd(int dirFd, const std::string& folder) {
    int err = faultseam::faultPoint(faultseam::Op::Flush);
    if (err == 0 && !faultseam::physicalFlushesSkipped() && ::fsync(dirFd) != 0 && errno != EINVAL) err = errno;
    if (err) throw fileError("Cannot write folder", folder, err);
}

std::string followLinks(const std::string& path) {
    std::error_code ec;
    // Only a path that is itself a link is resolved, through every link on the way. If that fails,
    // the path comes back unchanged.
    if (!fs::is_symlink(path, ec)) return path;
    fs::path p = fs::canonical(path, ec);
    return ec ? path : p.string();
}

void keepOriginalCopy(const std::string& path) {
    struct stat st {};
    // lstat: only a regular file is copied, never a link, and a missing file is no error.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    std::string copy = path + ".original";
    auto refuse = [&] {
        throw FileError("Cannot keep the untouched copy of \"" + path + "\": \"" + copy +
                        "\" is a link or a special file, not a plain copy; it was not used and nothing was written.");
    };
    struct stat cs {};
    if (::lstat(copy.c_str(), &cs) == 0) {
        // An existing regular ".original" is kept as it is: the first copy made stays the
        // untouched one.
        if (S_ISREG(cs.st_mode)) return;
        refuse();
    } else if (errno != ENOENT) {
        throw fileError("Cannot keep the untouched copy of \"" + path + "\" as", copy, errno);
    }
    // Copied under a hidden temporary name and given its name once complete
    // and on the disk: a copy cut short must never stand as the original.
    std::string tmp;
    Fd out;
    out.fd = createTempBeside(copy, tmp);
    try {
        Fd in;
        // O_NOFOLLOW refuses a link put in place of the file since the lstat above.
        in.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (in.fd < 0) throw fileError("Cannot open file", path, errno);
        std::vector<std::uint8_t> buf(1 << 20);
        std::uint64_t at = 0;
        for (;;) {
            ssize_t r = ::read(in.fd, buf.data(), buf.size());
            if (r < 0) {
                if (errno == EINTR) continue;
                throw fileError("Cannot read file", path, errno);
            }
            if (r == 0) break;
            writeAllAt(out.fd, buf.data(), static_cast<std::size_t>(r), at, copy);
            at += static_cast<std::uint64_t>(r);
        }
        ::fchmod(out.fd, st.st_mode & 0777);
        flushFile(out.fd, copy);
        // A link made in the meantime where the copy belongs is neither
        // replaced nor followed: link() refuses any existing name.
        int err = faultseam::faultPoint(faultseam::Op::Rename);
        if (err == 0 && ::link(tmp.c_str(), copy.c_str()) != 0) err = errno;
        // EEXIST means something now stands at the copy's name: a regular file there is accepted
        // as the copy, and anything else is refused.
        if (err == EEXIST) {
            if (::lstat(copy.c_str(), &cs) != 0 || !S_ISREG(cs.st_mode)) refuse();
        } else if (err) {
            throw fileError("Cannot keep the untouched copy of \"" + path + "\" as", copy, err);
        }
        ::unlink(tmp.c_str());
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // Flushed after the link, so the new name is recorded on disk.
    flushFolder(folderOfPath(copy));
}

} // namespace vt
