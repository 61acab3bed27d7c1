#include "veltrano/wad/WadExtract.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/PrintableText.h"
#include "veltrano/wad/WadArchive.h"
#include "veltrano/wad/WadWriter.h"

#include <cerrno>
#include <sys/stat.h>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace vt {

std::string safeRelativePath(const std::string& storedName) {
    if (storedName.empty() || storedName[0] == '\\' || storedName[0] == '/') return {};
    std::string out, part;
    auto take = [&]() -> bool {
        if (part.empty() || part == ".") return true;
        // ".." climbs out; a ':' names a drive ("C:") or a Windows stream.
        if (part == ".." || part.find(':') != std::string::npos) return false;
        if (!out.empty()) out += '/';
        out += part;
        part.clear();
        return true;
    };
    for (char c : storedName) {
        if (c == '\0') return {};
        if (c == '\\' || c == '/') {
            if (!take()) return {};
            part.clear();
        } else {
            part += c;
        }
    }
    if (!take()) return {};
    return out;
}

namespace {
// C0, DEL and C1 controls: whatever printing would have to escape.
bool hasControlCharacters(const std::string& utf8) { return printable(utf8) != utf8; }

// The folder rel (made of plain names) inside root, each step made when
// missing and opened without following a link, relative to its parent.
Fd openFolderInside(int root, const std::string& rootPath, const std::string& rel) {
    Fd cur(::dup(root));
    if (cur.fd < 0) throw FileError("Cannot open folder \"" + rootPath + "\": " + systemReason(errno));
    std::string shown = rootPath;
    std::size_t start = 0;
    while (start < rel.size()) {
        std::size_t slash = rel.find('/', start);
        if (slash == std::string::npos) slash = rel.size();
        std::string part = rel.substr(start, slash - start);
        start = slash + 1;
        shown += "/" + part;
        if (::mkdirat(cur.fd, part.c_str(), 0755) != 0 && errno != EEXIST)
            throw FileError("Cannot create folder \"" + shown + "\": " + systemReason(errno));
        Fd next(::openat(cur.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.fd < 0) {
            if (errno == ELOOP || errno == ENOTDIR)
                throw FileError("Cannot create folder \"" + shown + "\": a link or a file stands there");
            throw FileError("Cannot open folder \"" + shown + "\": " + systemReason(errno));
        }
        cur = std::move(next);
    }
    return cur;
}
} // namespace

WadExtraction extractWadArchive(const std::string& archivePath, const std::string& dir) {
    WadArchive a = readWadDirectory(archivePath);
    std::shared_ptr<const WadSource> src = openWadSource(archivePath);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw FileError("Cannot create folder \"" + dir + "\": " + ec.message());
    Fd root(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.fd < 0) throw FileError("Cannot open folder \"" + dir + "\": " + systemReason(errno));
    std::string rootPath = dir;
    while (rootPath.size() > 1 && rootPath.back() == '/') rootPath.pop_back();
    WadExtraction result;
    // Entries come grouped by folder: the open folder serves the next entry
    // in the same one.
    std::string atFolder;
    Fd at;
    // New files are not waited for, as a copy tool does not wait: the
    // archive still holds every byte of them. Files that replace ones
    // already there are flushed before success is reported.
    bool replaced = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Files are named with the letters the listing shows (UTF-8, as
        // every name on this system), not with the code-page bytes.
        std::string stored = wadShownName(a.rawNames[i]);
        if (hasControlCharacters(stored)) {
            result.problems.push_back("entry \"" + printable(stored) + "\" was not extracted: its name holds control characters");
            continue;
        }
        std::string rel = safeRelativePath(stored);
        if (rel.empty()) {
            result.problems.push_back("entry \"" + stored + "\" was not extracted: its name leads outside " + dir);
            continue;
        }
        std::string out = rootPath + "/" + rel;
        try {
            std::size_t slash = rel.rfind('/');
            std::string folder = slash == std::string::npos ? std::string() : rel.substr(0, slash);
            std::string file = slash == std::string::npos ? rel : rel.substr(slash + 1);
            if (at.fd < 0 || folder != atFolder) {
                at = Fd();
                at = openFolderInside(root.fd, rootPath, folder);
                atFolder = folder;
            }
            // Whatever stands under the name and is not a plain file (a link,
            // a folder) is left alone.
            struct stat st {};
            bool exists = ::fstatat(at.fd, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (exists && !S_ISREG(st.st_mode))
                throw FileError("Cannot write file \"" + out + "\": a link or a folder stands there");
            replaced = replaced || exists;
            writeFileWholeAt(
                at.fd, file, out,
                [&](int fd) {
                    copyWadBytes(*src, static_cast<std::uint64_t>(a.entries[i].offset),
                                 static_cast<std::uint64_t>(a.entries[i].size), fd, out);
                },
                false);
            ++result.written;
        } catch (const Error& e) {
            result.problems.push_back("entry \"" + stored + "\" was not extracted: " + e.what());
        }
    }
    // One flush for the whole tree, not one per file.
    if (replaced) flushFileSystem(root.fd, rootPath);
    return result;
}

} // namespace vt
