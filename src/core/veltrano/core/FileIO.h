#pragma once
// File access for the game's and the editor's files. Every failure throws a
// FileError naming the file and the system's reason; nothing is held open
// between calls.
#include "veltrano/core/Bytes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vt {

// An open file descriptor that closes itself (-1: none).
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd();
};

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
std::uint64_t fileSize(const std::string& path); // throws FileError

// For a file the editor looks for: true when a regular file stands at path,
// false when nothing does. Anything else there (a folder, a named pipe, a
// device) raises FileError naming the path, so that it is refused at once
// instead of being taken for a missing file or opened.
bool fileFound(const std::string& path);
// The refusal of what stands at path when it is neither a regular file nor
// absent; empty otherwise. Never opens the path.
std::string notAFileMessage(const std::string& path);

// The files of one folder, each found and checked as
// resolveCaseInsensitive(joinPath(folder, name)), fileExists and
// notAFileMessage find and check it, from one listing of the folder (with a
// look at a link's target only): for the many names of one folder.
class FolderFiles {
public:
    explicit FolderFiles(const std::string& folder);
    struct File {
        std::string path;     // as resolveCaseInsensitive gives it
        bool regular = false; // fileExists(path)
        std::string notAFile; // notAFileMessage(path)
    };
    // A plain file name (no separator).
    File find(const std::string& name) const;

private:
    struct Listed {
        std::string name;
        unsigned char type; // the listing's entry type
    };
    std::string folder_;                 // the folder as resolveCaseInsensitive gives it
    bool listed_ = false;                // the folder could be listed
    std::map<std::string, Listed> exact_; // by name
    std::map<std::string, Listed> folded_; // by foldCase(name): the first entry listed
};

// Reads refuse anything but a regular file, without waiting on it (a named
// pipe cannot block them), and report a file too large for memory as a
// FileError naming it.
// Whole-file read. A large file that stores far fewer bytes than it
// declares (a sparse file) is refused before any memory is taken for it.
Bytes readFile(const std::string& path);
// Positioned read of exactly n bytes (fails when the file is shorter).
Bytes readAt(const std::string& path, std::uint64_t offset, std::size_t n);

// Writes a whole file: to a new file beside the target, renamed over it once
// complete, so that a failure leaves the old file intact. Every file the
// program writes whole goes this way: the temporary is created exclusively
// under a hidden name without following links, written by produce, flushed,
// renamed over the target, and the folder flushed. A file the new one
// replaces keeps its other names' bytes (hard links) and its permissions.
void writeFileWhole(const std::string& path, const std::function<void(int fd)>& produce);
// The same inside an open folder: name is a plain file name in it; shown
// names the file in messages. With flush false neither the file nor the
// folder is flushed: for a caller that writes many files and flushes them
// together once (flushFileSystem) when it must.
void writeFileWholeAt(int dirFd, const std::string& name, const std::string& shown, const std::function<void(int fd)>& produce,
                      bool flush = true);
// Flushes everything written to the file system that holds the open folder
// dirFd; shown names it in messages.
void flushFileSystem(int dirFd, const std::string& shown);
void writeFileAtomic(const std::string& path, std::span<const std::uint8_t> data);
void writeTextFileAtomic(const std::string& path, const std::string& text);

// Patches bytes in place at a position of an existing file. Refuses (before
// writing anything) when the file is shorter than offset + data.size().
void writeAt(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> data);

// "Clearing a file's attributes": gives the owner write permission. Only
// writers call it, at the moment they write; reading never changes a file.
void makeOwnerWritable(const std::string& path);

// Before the editor writes a game file for the first time ever, it keeps one
// untouched copy beside it (path + ".original"). Does nothing when that copy
// exists already as a plain file or the file does not exist. The copy is
// made under a hidden temporary name created exclusively (never through a
// link), flushed, and only then given its name. A link or any special file
// standing where the copy belongs is refused with a FileError naming it; its
// target is never written.
void keepOriginalCopy(const std::string& path);

// Hidden temporary names: ".<name>.vt-new-<8 letters or digits>" beside the
// file they are made for. Every such file that belongs to no committed
// change is a leftover.
inline constexpr std::size_t kTempSuffixLength = 8;
bool isLeftoverName(const std::string& fileName);
// The name of the file a temporary name was made for; empty when fileName
// is not such a name.
std::string leftoverTarget(const std::string& fileName);
// Creates a new hidden temporary file beside target (exclusively, without
// following links), returns its descriptor and sets tempPath.
int createTempBeside(const std::string& target, std::string& tempPath);
// The same inside an open folder, for the file called name there; sets
// tempName to the temporary's plain name.
int createTempAt(int dirFd, const std::string& name, const std::string& shown, std::string& tempName);

// The low-level steps of every game-file write. Each throws a FileError
// naming the file and the system's reason. They pass through the fault seam.
void writeAllAt(int fd, const std::uint8_t* data, std::size_t n, std::uint64_t offset, const std::string& path);
void flushFile(int fd, const std::string& path);
void renameFile(const std::string& from, const std::string& to);
void flushFolder(const std::string& folder);
void flushFolderFd(int dirFd, const std::string& folder);
// The file a path stands for once symbolic links are followed (the path
// itself when it is no link or the link leads nowhere).
std::string followLinks(const std::string& path);

std::string systemReason(int err);

} // namespace vt
