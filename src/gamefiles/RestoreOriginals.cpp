/*
 * Puts game files back from the ".original" copies that stand beside them. findOriginalCopies
 * looks at the executable, saved state, car archive and every picture copy in the images folder.
 * consider accepts a copy only when both files are regular and, unless they already match, the
 * copy would import. RestoreOriginals1Click asks before acting. restoreOriginals then finds the
 * copies again under the writer lock and streams each changed one over its file in one
 * transaction. Finally, the game is imported again.
 */
#include "veltrano/gamefiles/RestoreOriginals.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameFileChecks.h"
#include "veltrano/core/GameTables.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/Paths.h"
#include "veltrano/gamefiles/ExecutableTables.h"
#include "veltrano/gamefiles/SavedState.h"
#include "veltrano/gamefiles/TeamImages.h"
#include "veltrano/core/PendingChanges.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vt {

namespace {

const char* const kCopySuffix = ".original";

// A lone "/" is kept, because the loop stops at one character.
std::string withoutTrailingSlash(std::string f) {
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
}

std::string shownName(const Editor& ed, const std::string& file) {
    std::string game = withoutTrailingSlash(ed.install.GameFolder);
    // The size test keeps the remainder non-empty. For example, game folder "/g/" and file
    // "/g/x.exe" give "x.exe", while "/g/" itself is shown in full.
    if (!game.empty() && file.size() > game.size() + 1 && file.compare(0, game.size() + 1, game + "/") == 0)
        return file.substr(game.size() + 1);
    return file;
}

// Opens a file for reading without following a link and without waiting on
// a pipe, and checks that it is a regular file.
int openRegular(const std::string& path) {
    // O_NOFOLLOW makes a final symlink fail to open. O_NONBLOCK keeps the open from waiting on a
    // pipe.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError("Cannot open file \"" + path + "\": " + systemReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = errno;
        ::close(fd);
        if (err) throw FileError("Cannot read file \"" + path + "\": " + systemReason(err));
        throw FileError("Cannot read file \"" + path + "\": it is not a regular file");
    }
    return fd;
}

// Reads up to n bytes; fewer only at the end of the file.
std::size_t readSome(int fd, std::uint8_t* buf, std::size_t n, const std::string& path) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, buf + got, n - got);
        if (r < 0) {
            // A read interrupted by a signal is retried. Any other error is thrown.
            if (errno == EINTR) continue;
            throw FileError("Cannot read file \"" + path + "\": " + systemReason(errno));
        }
        // A zero-byte read means end of file. Short reads otherwise keep looping until n bytes are
        // gathered.
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

constexpr std::size_t kChunk = 1 << 20;

bool sameContent(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    // Different sizes, or a file that cannot be stat'ed, count as different without opening either
    // file.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0 || sa.st_size != sb.st_size) return false;
    Fd fa, fb;
    fa.fd = openRegular(a);
    fb.fd = openRegular(b);
    Bytes ba(kChunk), bb(kChunk);
    for (;;) {
        std::size_t na = readSome(fa.fd, ba.data(), kChunk, a);
        std::size_t nb = readSome(fb.fd, bb.data(), kChunk, b);
        if (na != nb || !std::equal(ba.begin(), ba.begin() + static_cast<std::ptrdiff_t>(na), bb.begin())) return false;
        // Both sizes are equal, so a short chunk that matched means both files ended together with
        // equal content.
        if (na < kChunk) return true;
    }
}

enum class CopyKind { Executable, SavedState, Archive, Picture };

// Checks an untouched copy as Import All checks the game file it would
// become: a copy that would leave a game that cannot be imported is refused
// naming it, before anything is written.
void checkCopy(Editor& ed, CopyKind kind, const OriginalCopy& c) {
    auto refuse = [&](const std::string& why) {
        // Throws FileError. The catch below rethrows FileError unchanged, so a refusal is not
        // reworded as "would not import".
        throw FileError("Cannot restore \"" + c.file + "\": its copy \"" + c.original + "\" " + why + "; nothing was restored");
    };
    struct stat st {};
    if (::lstat(c.original.c_str(), &st) != 0) refuse("cannot be read (" + systemReason(errno) + ")");
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // Larger than any file of its kind, or mostly holes: not a copy the
    // program made.
    const std::uint64_t limit = kind == CopyKind::Archive ? std::uint64_t{0x7fffffff}
                                : kind == CopyKind::Picture ? kDriverImageBytes
                                                        : std::uint64_t{64} << 20;
    // The limits are 0x7fffffff bytes for the archive, kDriverImageBytes for a picture, and 64 MiB
    // for the executable or saved state.
    if (size > limit) refuse("is larger (" + std::to_string(size) + " bytes) than any such game file");
    // Applies only above 1 MiB. A file is refused when its allocated blocks cover less than half
    // its size. For example, a 4 MiB file with 1 MiB allocated is refused.
    if (size > (std::uint64_t{1} << 20) && static_cast<std::uint64_t>(st.st_blocks) * 512 < size / 2)
        refuse("is a sparse file, not a copy of the game file");
    try {
        switch (kind) {
        case CopyKind::Executable: {
            std::uint8_t version = readVersionByte(c.original);
            if (fileExists(c.file)) {
                std::optional<std::uint8_t> now;
                try {
                    now = readVersionByte(c.file);
                } catch (const Error&) {
                }
                // The current file's version matters only if it can be read. An unreadable current
                // file does not block the restore.
                if (now && *now != version) refuse("is of another build of the game than \"" + c.file + "\"");
            }
            GameTables t;
            // Run only for its exceptions. The returned switches are ignored.
            readExecutableTables(c.original, version, t);
            break;
        }
        case CopyKind::SavedState: {
            requireSavedStateSize(c.original);
            Bytes b = readFile(c.original);
            auto sum = savedStateChecksumOf(b);
            // The stored checksum is the last 4 bytes of the file.
            if (!std::equal(sum.begin(), sum.end(), b.end() - 4)) refuse("does not hold a valid checksum");
            GameTables t;
            readSavedState(c.original, t);
            break;
        }
        case CopyKind::Archive:
            if (const auto& check = ed.ext<GameFileChecks>().archive) check(c.original);
            break;
        case CopyKind::Picture: {
            // Driver pictures are the first 22 numbers, grid cars the rest.
            std::string number = fileNamePart(c.file);
            // Removes the last four characters, the ".gpi" extension. For example, "33.gpi"
            // becomes "33".
            number = number.substr(0, number.size() - 4);
            const auto& numbers = defaults2001::kImageNumbers;
            auto at = std::find_if(numbers.begin(), numbers.end(), [&](int n) { return std::to_string(n) == number; });
            if (at == numbers.end()) break; // no picture the game shows
            // Position in kImageNumbers decides the picture's kind. Index 0 to 21 is a driver
            // picture, and anything later is a grid picture.
            bool driver = at - numbers.begin() < 22;
            if (size != (driver ? kDriverImageBytes : kGridImageBytes))
                refuse(std::string("is not a ") + (driver ? "256 x 256 driver" : "200 x 49 grid") + " picture");
            break;
        }
        }
    } catch (const FileError&) {
        throw;
    } catch (const Error& e) {
        refuse(std::string("would not import: ") + e.what());
    }
}

// Adds the file when an untouched copy stands beside it; refuses a copy or a
// file that is not a regular file, and a copy that would not import.
void consider(Editor& ed, CopyKind kind, const std::string& path, std::vector<OriginalCopy>& out) {
    if (path.empty()) return;
    OriginalCopy c;
    // Links are followed first. Two paths to the same file are therefore considered only once.
    c.file = followLinks(path);
    for (const OriginalCopy& o : out)
        if (o.file == c.file) return;
    c.original = c.file + kCopySuffix;
    struct stat st {};
    if (::lstat(c.original.c_str(), &st) != 0) {
        // No copy means nothing to add. Any other lstat failure is reported.
        if (errno == ENOENT || errno == ENOTDIR) return;
        throw FileError("Cannot read file \"" + c.original + "\": " + systemReason(errno));
    }
    // lstat does not follow links, so a copy that is itself a symlink is refused here.
    if (!S_ISREG(st.st_mode))
        throw FileError("Cannot restore \"" + c.file + "\": \"" + c.original +
                        "\" is a link or a special file, not a plain copy; it was not used");
    // A game file that is missing is put back; anything but a regular file
    // standing there is refused.
    std::string refusal = notAFileMessage(c.file);
    if (!refusal.empty()) throw FileError(refusal);
    c.shown = shownName(ed, c.file);
    // Unchanged files skip the import checks. They are listed as "(unchanged)" and are not
    // rewritten.
    c.same = fileExists(c.file) && sameContent(c.file, c.original);
    if (!c.same) checkCopy(ed, kind, c);
    out.push_back(std::move(c));
}

// Names in the order a person reads them: "33.gpi" before "178.gpi".
bool readingOrder(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Runs of digits compare by value, leading zeros ignored. For example, "33" vs "178" gives
        // lengths 2 < 3, so "33.gpi" sorts first.
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // When all compared parts match, the shorter remainder comes first.
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Gives a fixed order to names that compare equal in reading order, such as "07.gpi" and
    // "7.gpi".
    return a < b; // equal in reading order: any fixed order
}

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && toLower(s.substr(s.size() - suffix.size())) == suffix;
}

} // namespace

std::vector<OriginalCopy> findOriginalCopies(Editor& ed) {
    std::vector<OriginalCopy> out;
    if (ed.install.GameFolder.empty()) return out;
    consider(ed, CopyKind::Executable, ed.executablePath(), out);
    consider(ed, CopyKind::SavedState, ed.savedStatePath(), out);
    consider(ed, CopyKind::Archive, ed.carsWadPath(), out);
    // The team images: every "NAME.gpi.original" of the game's images folder.
    std::string images = ed.gameImagesFolder();
    std::vector<std::string> pictures;
    std::error_code ec;
    if (folderExists(images))
        for (fs::directory_iterator it(images, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            // ".gpi.original" is 13 characters, so the name must have a non-empty stem. Removing 9
            // characters turns "33.gpi.original" into the game file "33.gpi".
            if (name.size() > 4 + 9 && endsWithNoCase(name, std::string(".gpi") + kCopySuffix))
                pictures.push_back(joinPath(images, name.substr(0, name.size() - 9)));
        }
    // Sorting makes the pictures checked and listed in reading order, after the three main files.
    std::sort(pictures.begin(), pictures.end(), readingOrder);
    for (const std::string& p : pictures) consider(ed, CopyKind::Picture, p, out);
    return out;
}

std::vector<OriginalCopy> restoreOriginals(Editor& ed) {
    std::vector<OriginalCopy> copies;
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        // Looked for again under the writer lock: what another writer did
        // meanwhile is seen.
        copies = findOriginalCopies(ed);
        for (const OriginalCopy& c : copies) {
            // Files that already match their copies are not rewritten.
            if (c.same) continue;
            tx.replace(c.file, [&c](int fd, const std::string& name) {
                Fd in;
                in.fd = openRegular(c.original);
                Bytes buf(kChunk);
                std::uint64_t at = 0;
                // Copies chunk by chunk at increasing offsets. It stops after the first chunk
                // shorter than kChunk.
                for (;;) {
                    std::size_t n = readSome(in.fd, buf.data(), kChunk, c.original);
                    if (n) writeAllAt(fd, buf.data(), n, at, name);
                    at += n;
                    if (n < kChunk) break;
                }
            });
        }
    });
    return copies;
}

std::string nothingToRestoreMessage(const Editor& ed) {
    return "Nothing to restore: no original copies in " + withoutTrailingSlash(ed.install.GameFolder);
}

std::string restoreQuestion(const std::vector<OriginalCopy>& copies) {
    std::string list;
    for (const OriginalCopy& c : copies) list += "\n    " + c.shown + (c.same ? "  (unchanged)" : "");
    return "Put back the original content of these game files?\n" + list +
           "\n\nEvery change made to them is lost and the game is read again from the files; "
           "this cannot be undone. The original copies are kept.";
}

void RestoreOriginals1Click(Editor& ed) {
    // With no game folder there are no paths to check, so this is an error rather than a message.
    if (ed.install.GameFolder.empty()) throw Error("No game folder is chosen; nothing was restored.");
    std::vector<OriginalCopy> copies = findOriginalCopies(ed);
    if (copies.empty()) {
        ed.message(nothingToRestoreMessage(ed));
        return;
    }
    if (std::all_of(copies.begin(), copies.end(), [](const OriginalCopy& c) { return c.same; })) {
        ed.message("Every game file already holds its original content; nothing to restore.");
        return;
    }
    // Unapplied changes are lost by the restore: asked about first, as on quitting.
    if (!confirmLosingPending(ed, "restoring the original game files")) return;
    if (!ed.dialogs.question(restoreQuestion(copies))) return;
    std::vector<OriginalCopy> done = restoreOriginals(ed);
    // Counted from restoreOriginals' result, which may differ from the list the person was shown.
    int restored = static_cast<int>(std::count_if(done.begin(), done.end(), [](const OriginalCopy& c) { return !c.same; }));
    importAll(ed);
    // The history is cleared after the fresh import, so undo does not step back across the
    // restored files.
    ed.history.clear();
    ed.setStatus("Restored " + std::to_string(restored) + (restored == 1 ? " original game file" : " original game files"));
}

} // namespace vt
