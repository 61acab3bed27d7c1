/*
 * Encodes, checks and carries out the steps of a game-file write journal. encodeJournal lays out a
 * four-byte magic, a step count and each step's kind and name, followed by either a rename suffix
 * or an offset and bytes, and ends with a 64-bit FNV-1a sum of everything before it. parseJournal
 * reverses this and refuses any journal whose magic, sum, step kinds or length disagree. runSteps
 * takes steps already resolved to folders and plain names and applies them through folder
 * descriptors, so running them again after a crash reaches the same end.
 */
#include "GameJournal.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vt::journal {

namespace {
const std::uint8_t kMagic[4] = {'V', 'T', 'J', '2'};

// 64-bit FNV-1a: start from the standard offset basis, then xor in each byte and multiply by the
// FNV prime; here it serves only as the journal's damage check.
std::uint64_t fnv1a(const std::uint8_t* d, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ d[i]) * 1099511628211ull;
    return h;
}

// A length and the text's bytes.
void putStr(ByteWriter& w, const std::string& s) {
    // The length is cut to 32 bits; parseJournal reads it back with u32 before taking that many
    // bytes.
    w.u32(static_cast<std::uint32_t>(s.size()));
    w.text(s);
}

// Overwrites bytes in place in an existing regular file of the folder, then flushes the file so
// the patch is on disk before the next step runs.
void patchFile(int dir, const Placed& s) {
    std::string shown = inFolder(s.folder, s.file);
    struct stat st {};
    // A read-only game file is made writable now, as it is written.
    if (::fstatat(dir, s.file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::fchmodat(dir, s.file.c_str(), (st.st_mode & 07777) | S_IWUSR, 0);
    // Never created, never through a link, never past the file's end.
    Fd f(::openat(dir, s.file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (f.fd < 0) throw FileError("Cannot open file \"" + shown + "\": " + systemReason(errno));
    // O_NONBLOCK keeps a FIFO from stalling the open; fstat on the opened descriptor then checks
    // the very file that will be written.
    if (::fstat(f.fd, &st) != 0) throw FileError("Cannot read file \"" + shown + "\": " + systemReason(errno));
    // The first test catches an offset so large that adding the length wraps around; the second
    // keeps the write inside the current size, so 4 bytes at offset 96 fit a 100-byte file but 4
    // bytes at offset 97 do not.
    if (!S_ISREG(st.st_mode) || s.offset + s.bytes.size() < s.offset ||
        s.offset + s.bytes.size() > static_cast<std::uint64_t>(st.st_size))
        throw FileError("Cannot write file \"" + shown + "\": the change would reach beyond its end");
    writeAllAt(f.fd, s.bytes.data(), s.bytes.size(), s.offset, shown);
    flushFile(f.fd, shown);
}

} // namespace

std::string folderOfFile(const std::string& p) {
    std::string f = fs::path(p).parent_path().string();
    return f.empty() ? "." : f;
}

std::string normal(const std::string& p) { return fs::path(p).lexically_normal().string(); }

std::string journalPath(const std::string& folder) { return (fs::path(folder) / kJournalName).string(); }

// Links are followed before the path is normalized, so different paths to one file yield the same
// folder and name.
Place placeOf(const std::string& path) {
    std::string real = normal(followLinks(path));
    return {folderOfFile(real), fs::path(real).filename().string()};
}

Fd openFolder(const std::string& folder) {
    Fd d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0) throw FileError("Cannot open folder \"" + folder + "\": " + systemReason(errno));
    return d;
}

std::string inFolder(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

// Steps go into a separate body first so that the count can be written ahead of them.
Bytes encodeJournal(const std::vector<Step>& steps) {
    ByteWriter body;
    for (const Step& s : steps) {
        body.u8(s.kind);
        putStr(body, s.name);
        if (s.kind == kRename) {
            putStr(body, s.suffix);
        } else {
            body.u64(s.offset);
            putStr(body, std::string(s.bytes.begin(), s.bytes.end()));
        }
    }
    ByteWriter w;
    w.bytes(kMagic);
    w.u32(static_cast<std::uint32_t>(steps.size()));
    w.bytes(body.data());
    // The sum covers the magic, the count and the body written so far; parseJournal checks the
    // same span, which is the whole journal minus its last 8 bytes.
    w.u64(fnv1a(w.data().data(), w.size()));
    return std::move(w.data());
}

std::optional<std::vector<Step>> parseJournal(const Bytes& j) {
    // 16 bytes is the smallest journal: 4 of magic, 4 of count and 8 of sum, with zero steps.
    if (j.size() < 16 || !std::equal(kMagic, kMagic + 4, j.begin())) return std::nullopt;
    std::size_t end = j.size() - 8;
    const std::span<const std::uint8_t> all(j);
    ByteReader sum{all.subspan(end), "journal"};
    if (sum.u64() != fnv1a(j.data(), end)) return std::nullopt;
    ByteReader r{all.first(end), "journal"};
    auto str = [&r] {
        std::uint32_t n = r.u32();
        auto b = r.bytes(n);
        return std::string(b.begin(), b.end());
    };
    std::vector<Step> steps;
    try {
        // Skips the magic, which was already compared above.
        r.skip(4);
        std::uint32_t count = r.u32();
        for (std::uint32_t k = 0; k < count; ++k) {
            Step s;
            s.kind = r.u8();
            s.name = str();
            if (s.kind == kRename) {
                s.suffix = str();
            } else if (s.kind == kPatch) {
                s.offset = r.u64();
                std::string b = str();
                s.bytes.assign(b.begin(), b.end());
            } else {
                // An unknown kind makes the whole journal unusable rather than skipping that one
                // step.
                return std::nullopt;
            }
            steps.push_back(std::move(s));
        }
        // Bytes left over after the counted steps mean the count and the body disagree.
        if (r.remaining() != 0) return std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt; // cut short
    }
    return steps;
}

void runSteps(const std::vector<Placed>& steps) {
    // One descriptor per folder, opened on first use and kept open until every step has run.
    std::map<std::string, Fd> folders;
    auto dirOf = [&](const std::string& folder) {
        auto it = folders.find(folder);
        if (it == folders.end()) it = folders.emplace(folder, openFolder(folder)).first;
        return it->second.fd;
    };
    for (const Placed& s : steps) {
        int dir = dirOf(s.folder);
        if (s.kind == kRename) {
            struct stat st {};
            // A missing temporary means an earlier run already did this rename, so the step is
            // skipped; this is what makes renames repeatable.
            if (::fstatat(dir, s.temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            // The fault seam can supply an error in place of the rename; a nonzero value is
            // reported like a real failure.
            int err = faultseam::faultPoint(faultseam::Op::Rename);
            if (err == 0 && ::renameat(dir, s.temp.c_str(), dir, s.file.c_str()) != 0) err = errno;
            if (err) throw FileError("Cannot write file \"" + inFolder(s.folder, s.file) + "\": " + systemReason(err));
        } else {
            patchFile(dir, s);
        }
    }
    // Each folder is flushed once at the end so the renames recorded in its entries reach the
    // disk.
    for (const auto& [folder, fd] : folders) flushFolderFd(fd.fd, folder);
}

} // namespace vt::journal
