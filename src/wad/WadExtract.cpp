#include "veltrano/wad/WadExtract.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/wad/WadArchive.h"
#include "veltrano/wad/WadWriter.h"

#include <cerrno>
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

WadExtraction extractWadArchive(const std::string& archivePath, const std::string& dir) {
    WadArchive a = readWadDirectory(archivePath);
    std::shared_ptr<const WadSource> src = openWadSource(archivePath);
    std::filesystem::path root(dir);
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec) throw FileError("Cannot create folder \"" + dir + "\": " + ec.message());
    WadExtraction result;
    std::set<std::string> made; // folders already there
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string stored = wadStoredName(a.rawNames[i]);
        std::string rel = safeRelativePath(stored);
        if (rel.empty()) {
            result.problems.push_back("entry \"" + stored + "\" was not extracted: its name leads outside " + dir);
            continue;
        }
        std::filesystem::path target = root / rel;
        std::string out = target.string();
        try {
            std::string folder = target.parent_path().string();
            if (!made.count(folder)) {
                std::filesystem::create_directories(target.parent_path(), ec);
                if (ec) throw FileError("Cannot create folder \"" + folder + "\": " + ec.message());
                made.insert(folder);
            }
            // O_NOFOLLOW: a link already in the folder cannot send the bytes elsewhere.
            int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd < 0) throw FileError("Cannot create file \"" + out + "\": " + systemReason(errno));
            try {
                copyWadBytes(*src, static_cast<std::uint64_t>(a.entries[i].offset),
                             static_cast<std::uint64_t>(a.entries[i].size), fd, out);
            } catch (...) {
                ::close(fd);
                throw;
            }
            if (::close(fd) != 0) throw FileError("Cannot write file \"" + out + "\": " + systemReason(errno));
            ++result.written;
        } catch (const Error& e) {
            result.problems.push_back("entry \"" + stored + "\" was not extracted: " + e.what());
        }
    }
    return result;
}

} // namespace vt
